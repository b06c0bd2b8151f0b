// The story's text box: types one script into a band at the bottom of the screen, one
// character per frame, waiting for the left button (or the pad's A) at "/" markers, clearing at "|" and
// removing itself at "^". The scripts come from the dialogue file of the chosen language, or
// are the built-in Japanese ones when that file is missing or damaged. The "TextSize" setting
// (100, 125 or 150 %) at its creation sets the size of its text and so how many rows the box
// shows; the RemarksTypist fits the text to them.
#pragma once
#include <memory>

#include "Menu/UIBase.h"
#include "Scene/RemarksFile.h"
#include "Scene/RemarksScripts.h"
#include "Scene/RemarksTypist.h"

class Remarks : public UIBase {
public:
    static constexpr int kRows = RemarksTypist::kRows;
    // Where the box draws, in canvas pixels. Row r's text starts at (kTextLeft + r,
    // kFirstRowY + r x the font size); the band runs from kBandTop to the screen's bottom,
    // kScreenBottom; the wait mark stands at (GetWaitMarkX(), kWaitMarkY).
    static constexpr int kTextLeft = 620;
    static constexpr int kFirstRowY = 930;
    static constexpr int kBandTop = 950;
    static constexpr int kScreenBottom = 1080;
    static constexpr int kWaitMarkY = 972;

    // Script `scriptId` in the language the settings hold.
    explicit Remarks(int scriptId);
    // A box typing a script of the caller's (tests, and texts beyond the story's four).
    explicit Remarks(const RemarksScript& script);

    void Update(float dt) override;
    void Draw() override;

    // The row's bytes as typed so far, zero-terminated.
    const char* Row(int row) const { return typist.Row(row); }
    bool IsWaiting() const { return waiting; }
    bool IsFinished() const { return finished; }
    // The text's size in percent of the original 24 pixels.
    int GetTextPercent() const { return textPercent; }
    int GetFontSize() const { return kFontSize * textPercent / 100; }
    // Larger rows reach further right: the mark moves past the widest of them.
    int GetWaitMarkX() const { return textPercent == 100 ? 1536 : 1880 - GetFontSize(); }

private:
    void UpdateWait(bool padPressed);
    // The pad's A went down since the previous update.
    bool TakePadPress();
    void StartTyping();
    void TypeStep();
    // Bytes a row holds at this size: as many as fit the band's width.
    int RowBytes() const { return (RemarksTypist::kRowBytes - 1) * 100 / textPercent; }
    // Rows between the first row's top and the screen's bottom.
    int ShownRows() const;
    void DrawBand() const;

    static constexpr int kFontSize = 24;

    int scriptId;
    std::unique_ptr<RemarksFile> file;   // the language's scripts; null when built in
    const RemarksScript* script;   // null for an unknown id: the box ends at once
    RemarksTypist typist;
    bool waiting = false;
    bool finished = false;
    // A held when the box appears (it may have just spoken to someone) turns no page.
    bool padWasDown = true;
    int textPercent = 100;
};
