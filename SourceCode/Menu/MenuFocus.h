// The pad's way through a menu: the d-pad moves a focus between the entries by where they sit
// on screen, A decides the focused entry, and left and right change a focused slider. Moving
// the pointer drops the focus, so the mouse and the pad never both claim the menu.
#pragma once
#include <array>
#include <vector>
#include "Menu/UIBase.h"

class MenuFocus {
public:
    // Reads the pad, moves the focus and sets the focused entry's `focused`, `padDecide` and
    // `padSteps` (every other entry's are cleared). Call it before the entries update. The
    // list may change from frame to frame; the focus is an index into it.
    void Update(const std::vector<UIBase*>& entries, float dt);
    // Nothing focused, no direction held, and an A still held from before counts as no
    // press: for a menu shown anew.
    void Clear();
    // Index of the focused entry in the last list, or -1.
    int GetFocused() const { return focused; }

private:
    struct HeldButton {
        bool down = false;
        float heldFor = 0.0f;      // seconds
        float nextRepeat = 0.0f;   // seconds of holding at which it fires again
    };
    // Moves the focus by the d-pad; the steps left (-) or right (+) for a focused slider.
    int MoveFocus(const std::vector<UIBase*>& entries, float dt);
    // True on the frame the button goes down, then at the repeat rate while it is held.
    static bool Fires(HeldButton& held, bool down, float dt);
    bool PointerMoved();
    // The entry nearest the focused one in the direction (dx, dy), preferring its own row or
    // column; the focused one itself when there is none that way.
    int Nearest(const std::vector<UIBase*>& entries, int dx, int dy) const;
    static int FirstInReadingOrder(const std::vector<UIBase*>& entries);

    int focused = -1;
    std::array<HeldButton, 4> directions{};   // up, down, left, right
    bool decideWasDown = true;
    bool pointerKnown = false;
    int pointerX = 0, pointerY = 0;
};
