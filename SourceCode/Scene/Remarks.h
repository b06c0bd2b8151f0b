// The story's text box: types one fixed script into a band at the bottom of the screen, one
// character cell per frame, waiting for the left button (or the pad's A) at "/" markers,
// clearing at "|" and removing itself at "^".
#pragma once
#include <array>

#include "Menu/UIBase.h"
#include "Scene/RemarksScripts.h"

class Remarks : public UIBase {
public:
    static constexpr int kRows = 20;
    static constexpr int kRowBytes = 101;   // 50 two-byte cells and the terminator
    static constexpr int kCellsPerRow = 50;

    explicit Remarks(int scriptId);
    // A box typing a script of the caller's (tests, and texts beyond the story's four).
    explicit Remarks(const RemarksScript& script);

    void Update(float dt) override;
    void Draw() override;

    // The row's bytes as typed so far, zero-terminated.
    const char* Row(int row) const { return display[row].data(); }
    bool IsWaiting() const { return waiting; }
    bool IsFinished() const { return finished; }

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
    void MakeRoomForRow();
    void DrawBand() const;

    int scriptId;
    const RemarksScript* script;   // null for an unknown id: the box ends at once
    std::array<std::array<char, kRowBytes>, kRows> display{};
    int line = 0;       // reading cursor: line in the script
    int bytePos = 0;    //                 byte within the line
    int row = 0;        // writing cursor: row of the display
    int column = 0;     //                 two-byte cell within the row
    bool waiting = false;
    bool finished = false;
    // A held when the box appears (it may have just spoken to someone) turns no page.
    bool padWasDown = true;
    int boxTop = 950;
};
