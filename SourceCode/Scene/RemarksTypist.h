// Lays a script's text into the text box's rows, one step a frame: a pair of Shift-JIS bytes
// or an English letter, or one marker. A row ends at the box's width, never inside a Shift-JIS
// character, and English rows end between words. A page never needs more rows than the box
// shows: a line that would run past the last one starts a new page, after the button.
#pragma once
#include <array>

#include "Scene/RemarksScripts.h"

class RemarksTypist {
public:
    static constexpr int kRows = 20;
    static constexpr int kRowBytes = 101;   // 50 two-byte cells at 100 %, and the terminator

    enum class Step {
        Typed,   // text, a clear, or nothing to show
        Wait,    // a wait marker, or a full page: the button goes on
        End,
    };

    // A typist with nothing to type: it ends at once.
    RemarksTypist() = default;
    // `rowBytes` (at most kRowBytes - 1) bytes to a row, `shownRows` (at most kRows) rows to a
    // page. A null script ends at once.
    RemarksTypist(const RemarksScript* script, int rowBytes, int shownRows);

    Step TypeStep();
    // The row's bytes as typed so far, zero-terminated.
    const char* Row(int row) const { return display[row].data(); }

private:
    Step TypeText(unsigned char c);
    // Byte `index` of script line `line`; 0 past the line's end; the end marker past the
    // script's last line, so a short or unknown script ends instead of typing on for ever.
    unsigned char ByteAt(int lineIndex, int index) const;
    bool AtWordStart() const;
    // Letters from the reading cursor to the next space, marker or the line's end.
    int WordLength() const;
    bool AtLineTextStart() const;
    // Whether the rest of the line, typed from here, fits the rows the page has left.
    bool RestOfLineFits() const;
    bool PageOverflows() const;
    Step TurnPage();
    void Put(unsigned char byte);
    void Advance(int bytes);
    void ClearPage();
    void NextRow();
    // Continues the line on the next row; half a character at the row's end goes with it.
    void WrapRow();

    const RemarksScript* script = nullptr;
    int rowBytes = kRowBytes - 1;
    int shownRows = kRows;
    bool wordBreaks = false;   // single-byte text breaks its rows between words
    std::array<std::array<char, kRowBytes>, kRows> display{};
    int line = 0;         // reading cursor: line in the script
    int bytePos = 0;      //                 byte within the line
    int row = 0;          // writing cursor: row of the page
    int filled = 0;       //                 bytes already in the row
    char carried = 0;     // a lead byte moved to the next row by a wrap, written before its trail
    bool trailDue = false;   // the row's last byte is a Shift-JIS lead byte
    bool unread = false;     // text typed since the reader last pressed on
    bool turnDue = false;    // the page is full and read: clear it before typing on
    // A trial run that only measures: no look-ahead, and running out of rows ends it.
    bool measuring = false;
    bool overflowed = false;
};
