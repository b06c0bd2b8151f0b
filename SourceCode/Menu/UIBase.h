// A screen object that knows where the mouse pointer is and whether it hovers over it.
#pragma once
#include "Object/ObjBase.h"

class UIBase : public ObjBase {
public:
    explicit UIBase(ObjTag tag);

    // Reads the pointer and sets `hover` for the box of w x h at `position`, edges included.
    void HitTest(int w, int h);
    // A click flips `decided`: the button released over the box after being down over it,
    // the pointer never leaving in between. The pad's decide does the same.
    void UpdateClick(int w, int h);
    // Whether the pad's left and right change this entry (a slider) instead of moving off it.
    virtual bool IsSlider() const { return false; }

    int mouseX = 0;
    int mouseY = 0;
    bool pressed = false;   // the left button went down while hovering
    bool hover = false;
    bool decided = false;   // a toggle's state, or the mark that an entry was chosen
    // Set by the menu's MenuFocus before the entry's update, for that update only.
    bool focused = false;   // the pad's focus is on it: drawn as if hovered
    bool padDecide = false; // A pressed on it
    int padSteps = 0;       // left (-1) or right (+1) pressed on it

private:
    // True on the frame a click completes.
    bool UpdateMouseClick(int w, int h);
};
