// The pad's and the keyboard's way through a menu: the d-pad or the arrows move a focus between
// the entries by where they sit on screen, Tab and Shift+Tab go down the columns and back, A,
// Return, Space or the keypad's Enter decide the focused entry, and left and right change a
// focused slider or choice. Moving the pointer drops the focus, so the mouse and the focus
// never both claim the menu.
#pragma once
#include <array>
#include <vector>
#include "Menu/UIBase.h"

class MenuFocus {
public:
    // Reads the pad and the keys, moves the focus and sets the focused entry's `focused`,
    // `focusDecide` and `focusSteps` (every other entry's are cleared). Call it before the
    // entries update. The list may change from frame to frame; the focus is an index into it.
    // While `keysTaken` (a Controls entry listening) the keys are not the focus's, and a key
    // held then stays ignored until it is released.
    void Update(const std::vector<UIBase*>& entries, float dt, bool keysTaken = false);
    // Nothing focused, no direction held, and an A or a key still held from before counts as
    // no press: for a menu shown anew.
    void Clear();
    // The focus on the first entry (top left): for a page reached by the pad or the keys.
    void FocusFirst(const std::vector<UIBase*>& entries);
    // Nothing focused and nothing passed on to the entries: for a menu whose choice is made.
    void Release(const std::vector<UIBase*>& entries);
    // Index of the focused entry in the last list, or -1.
    int GetFocused() const { return focused; }

private:
    struct HeldButton {
        bool down = false;
        float heldFor = 0.0f;      // seconds
        float nextRepeat = 0.0f;   // seconds of holding at which it fires again
    };
    // Moves the focus; the steps left (-) or right (+) for a focused slider or choice.
    int MoveFocus(const std::vector<UIBase*>& entries, float dt, bool keysTaken);
    // True on the frame the button goes down, then at the repeat rate while it is held.
    static bool Fires(HeldButton& held, bool down, float dt);
    // Whether `key` is down for the focus: not while `ignore`, nor after it until let go.
    bool IsKeyDown(int key, bool ignore);
    bool PointerMoved();
    // Sets the entries' focus fields: the focused one's as given, every other's cleared.
    void Mark(const std::vector<UIBase*>& entries, bool decide, int steps) const;
    // The entry nearest the focused one in the direction (dx, dy), preferring its own row or
    // column; the focused one itself when there is none that way.
    int Nearest(const std::vector<UIBase*>& entries, int dx, int dy) const;
    // The entry `by` places after the focused one, going down each column, left to right,
    // and round again.
    int InColumnOrder(const std::vector<UIBase*>& entries, int by) const;
    static int FirstInReadingOrder(const std::vector<UIBase*>& entries);

    int focused = -1;
    std::array<HeldButton, 4> directions{};   // up, down, left, right
    HeldButton tab;
    bool decideWasDown = true;
    std::array<bool, 256> keyIgnored{};
    bool pointerKnown = false;
    int pointerX = 0, pointerY = 0;
};
