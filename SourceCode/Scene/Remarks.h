// The story's text box: types one script into a band at the bottom of the screen, one
// character per frame, waiting for the left button (or the pad's A) at "/" markers, clearing at "|" and
// removing itself at "^". The scripts come from the dialogue file of the chosen language, or
// are the built-in Japanese ones when that file is missing or damaged. The "TextSize" setting
// (100, 125 or 150 %) at its creation sets the size of its text; a row wraps at the band's
// edge, never inside a character.
#pragma once
#include <array>
#include <memory>

#include "Menu/UIBase.h"
#include "Scene/RemarksFile.h"
#include "Scene/RemarksScripts.h"

class Remarks : public UIBase {
public:
    static constexpr int kRows = 20;
    static constexpr int kRowBytes = 101;   // 50 two-byte cells at 100 %, and the terminator

    // Script `scriptId` in the language the settings hold.
    explicit Remarks(int scriptId);
    // A box typing a script of the caller's (tests, and texts beyond the story's four).
    explicit Remarks(const RemarksScript& script);

    void Update(float dt) override;
    void Draw() override;

    // The row's bytes as typed so far, zero-terminated.
    const char* Row(int row) const { return display[row].data(); }
    bool IsWaiting() const { return waiting; }
    bool IsFinished() const { return finished; }
    // The text's size in percent of the original 24 pixels.
    int GetTextPercent() const { return textPercent; }
    int GetFontSize() const { return kFontSize * textPercent / 100; }

private:
    void UpdateWait(bool padPressed);
    // The pad's A went down since the previous update.
    bool TakePadPress();
    void TypeStep();
    // Byte `index` of script line `line`; 0 past the line's end; the end marker past the
    // script's last line, so a short or unknown script ends instead of typing on for ever.
    unsigned char ByteAt(int line, int index) const;
    void ClearDisplay();
    void NextRow();
    // Continues the line on the next row; half a character at the row's end goes with it.
    void WrapRow();
    // Bytes a row holds at this size: as many as fit the band's width.
    int RowCapacity() const { return (kRowBytes - 1) * 100 / textPercent; }
    void MakeRoomForRow();
    void DrawBand() const;
    // The first row drawn: the rows in use, scrolled so the newest stays inside the band.
    int FirstDrawnRow() const;

    static constexpr int kFontSize = 24;

    int scriptId;
    std::unique_ptr<RemarksFile> file;   // the language's scripts; null when built in
    const RemarksScript* script;   // null for an unknown id: the box ends at once
    std::array<std::array<char, kRowBytes>, kRows> display{};
    int line = 0;       // reading cursor: line in the script
    int bytePos = 0;    //                 byte within the line
    int row = 0;        // writing cursor: row of the display
    int filled = 0;     //                 bytes already in the row
    char carried = 0;   // a lead byte moved to the next row by a wrap, written before its trail
    bool waiting = false;
    bool finished = false;
    // A held when the box appears (it may have just spoken to someone) turns no page.
    bool padWasDown = true;
    int boxTop = 950;
    int textPercent = 100;
};
