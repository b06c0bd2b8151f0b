// A screen object that knows where the mouse pointer is and whether it hovers over it.
#pragma once
#include "Object/ObjBase.h"

class UIBase : public ObjBase {
public:
    explicit UIBase(ObjTag tag);

    // Reads the pointer and sets `hover` for the box of w x h at `position`, edges included.
    void HitTest(int w, int h);
    // A click flips `decided`: the button released over the box after being down over it,
    // the pointer never leaving in between.
    void UpdateClick(int w, int h);

    int mouseX = 0;
    int mouseY = 0;
    bool pressed = false;   // the left button went down while hovering
    bool hover = false;
    bool decided = false;   // a toggle's state, or the mark that an entry was chosen
};
