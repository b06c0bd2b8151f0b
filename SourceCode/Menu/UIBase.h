// A screen object that knows where the mouse pointer is and whether it hovers over it.
#pragma once
#include "Object/ObjBase.h"

class UIBase : public ObjBase {
public:
    explicit UIBase(ObjTag tag);

    // Reads the pointer and sets `hover` for the box of w x h at `position`, edges included.
    void HitTest(int w, int h);
    // A click flips `decided`: the button released over the box after being down over it,
    // the pointer never leaving in between. The focus's decide does the same.
    void UpdateClick(int w, int h);
    // Whether left and right change this entry (a slider or a choice) instead of moving off it.
    virtual bool IsSlider() const { return false; }
    // Forgets a press (or a drag) in progress: for an entry whose page is put away.
    virtual void LetGo() { pressed = false; }

    int mouseX = 0;
    int mouseY = 0;
    bool pressed = false;   // the left button went down while hovering
    bool hover = false;
    bool decided = false;   // a toggle's state, or the mark that an entry was chosen
    // Set by the menu's MenuFocus before the entry's update, for that update only.
    bool focused = false;      // the pad's or the keys' focus is on it: drawn as if hovered
    bool focusDecide = false;  // A, Return or Space pressed on it
    int focusSteps = 0;        // left (-1) or right (+1) pressed on it
    // Set by the menu while the left button is still down from before its page was shown:
    // that press is none of the entry's, and nothing on it stays pressed.
    bool buttonHeldFromBefore = false;

private:
    // True on the frame a click completes.
    bool UpdateMouseClick(int w, int h);
};
