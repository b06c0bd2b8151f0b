/*
 * Turns pad and keyboard input into one focused entry of a menu. Update first drops the focus if
 * the pointer moved or the index no longer fits the list, then reads the decide inputs, moves the
 * focus and writes the result into the entries through Mark. The held state of directions, Tab,
 * decide and ignored keys carries over between frames, so Update has to run once per frame, and
 * Clear resets that state.
 */
#include "Menu/MenuFocus.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "kit/Gamepad.h"
#include "kit/Input.h"

namespace {
// A held direction repeats like a held key.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.1f;
// Moving off the line counts this much more than moving along it.
constexpr float kAcrossWeight = 2.0f;

struct Direction {
    kit::PadButton button;
    int key;
    int dx, dy;
};
// Same order as the `directions` member, since MoveFocus pairs the two by index. Screen y grows
// downwards, so up is -1.
constexpr Direction kDirections[] = {{kit::PAD_UP, kit::KEY_UP, 0, -1},
                                     {kit::PAD_DOWN, kit::KEY_DOWN, 0, 1},
                                     {kit::PAD_LEFT, kit::KEY_LEFT, -1, 0},
                                     {kit::PAD_RIGHT, kit::KEY_RIGHT, 1, 0}};
constexpr int kDecideKeys[] = {kit::KEY_RETURN, kit::KEY_SPACE, kit::KEY_NUMPADENTER};

bool IsAltDown() { return kit::IsKeyDown(kit::KEY_LALT) || kit::IsKeyDown(kit::KEY_RALT); }
} // namespace

void MenuFocus::Clear()
{
    focused = -1;
    directions = {};
    tab = {};
    decideWasDown = true;
    // Each key stays ignored until IsKeyDown sees it up once.
    keyIgnored.fill(true);
    // The next pointer position read becomes the starting point and does not count as a move.
    pointerKnown = false;
}

void MenuFocus::FocusFirst(const std::vector<UIBase*>& entries)
{
    focused = FirstInReadingOrder(entries);
    Mark(entries, false, 0);
}

void MenuFocus::Release(const std::vector<UIBase*>& entries)
{
    focused = -1;
    Mark(entries, false, 0);
}

void MenuFocus::Update(const std::vector<UIBase*>& entries, float dt, bool keysTaken)
{
    if (PointerMoved() || focused >= static_cast<int>(entries.size())) focused = -1;
    bool decideDown = kit::IsGamepadButtonDown(kit::PAD_A);
    // Alt+Enter is the fullscreen switch (and Alt+Space the window's menu): with Alt, nothing
    // is chosen.
    const bool alt = IsAltDown();
    // IsKeyDown stands left of the || so that it runs for each key and keeps keyIgnored current,
    // even once decideDown is true.
    for (int key : kDecideKeys) decideDown = IsKeyDown(key, keysTaken || alt) || decideDown;
    const bool decide = decideDown && !decideWasDown;
    decideWasDown = decideDown;
    const int steps = MoveFocus(entries, dt, keysTaken);
    // Marked after the move, so a decide on the same frame goes to the newly focused entry.
    Mark(entries, decide, steps);
}

void MenuFocus::Mark(const std::vector<UIBase*>& entries, bool decide, int steps) const
{
    for (UIBase* entry : entries) {
        entry->focused = entry->focusDecide = false;
        entry->focusSteps = 0;
    }
    if (focused < 0) return;
    UIBase& entry = *entries[focused];
    entry.focused = true;
    entry.focusDecide = decide;
    entry.focusSteps = steps;
}

int MenuFocus::MoveFocus(const std::vector<UIBase*>& entries, float dt, bool keysTaken)
{
    int dx = 0, dy = 0;
    for (size_t i = 0; i < directions.size(); ++i) {
        const Direction& d = kDirections[i];
        const bool down = kit::IsGamepadButtonDown(d.button) || IsKeyDown(d.key, keysTaken);
        // Fires runs for each direction on every frame to keep its timing; opposite directions
        // firing together cancel out.
        if (!Fires(directions[i], down, dt)) continue;
        dx += d.dx;
        dy += d.dy;
    }
    const bool shift = kit::IsKeyDown(kit::KEY_LSHIFT) || kit::IsKeyDown(kit::KEY_RSHIFT);
    const int order = Fires(tab, IsKeyDown(kit::KEY_TAB, keysTaken), dt) ? (shift ? -1 : 1) : 0;
    if (dx == 0 && dy == 0 && order == 0) return 0;
    if (entries.empty()) return 0;
    // With nothing focused, a press only brings the focus to the first entry. After that Tab
    // outranks up and down, which outrank left and right; a slider keeps the focus and gets dx as
    // its steps.
    if (focused < 0)
        focused = FirstInReadingOrder(entries);
    else if (order != 0)
        focused = InColumnOrder(entries, order);
    else if (dy != 0)
        focused = Nearest(entries, 0, dy);
    else if (entries[focused]->IsSlider())
        return dx;
    else
        focused = Nearest(entries, dx, 0);
    return 0;
}

bool MenuFocus::Fires(HeldButton& held, bool down, float dt)
{
    if (!down) {
        held.down = false;
        return false;
    }
    if (!held.down) {
        held = HeldButton{true, 0.0f, kRepeatDelay};
        return true;
    }
    held.heldFor += dt;
    if (held.heldFor < held.nextRepeat) return false;
    // Counted from the last due time, not from heldFor, so frame length does not slow the rate: a
    // held button fires at 0, 0.4, 0.5 and 0.6 seconds.
    held.nextRepeat += kRepeatInterval;
    return true;
}

bool MenuFocus::IsKeyDown(int key, bool ignore)
{
    const bool down = kit::IsKeyDown(key);
    if (!down)
        keyIgnored[key] = false;
    else if (ignore)
        keyIgnored[key] = true;
    return down && !keyIgnored[key];
}

bool MenuFocus::PointerMoved()
{
    int x = 0, y = 0;
    kit::GetMousePosition(&x, &y);
    const bool moved = pointerKnown && (x != pointerX || y != pointerY);
    pointerKnown = true;
    pointerX = x;
    pointerY = y;
    return moved;
}

int MenuFocus::Nearest(const std::vector<UIBase*>& entries, int dx, int dy) const
{
    const Vec3 from = entries[focused]->position;
    int best = focused;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Vec3 d = entries[i]->position - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::fabs(dx != 0 ? d.y : d.x);
        // Skips entries behind or level with the focused one, and the focused one itself.
        if (along < 0.5f) continue;
        // An entry 100 straight down scores 100; one 60 down and 30 aside scores 60 + 2 * 30 = 120
        // and loses.
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int MenuFocus::InColumnOrder(const std::vector<UIBase*>& entries, int by) const
{
    std::vector<int> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&entries](int a, int b) {
        const Vec3 p = entries[a]->position, q = entries[b]->position;
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    const int count = static_cast<int>(order.size());
    const int at = static_cast<int>(std::find(order.begin(), order.end(), focused) - order.begin());
    // The second modulo handles stepping back from the start: with 5 entries, at 0 and by -1, (-1
    // % 5 + 5) % 5 = 4. Needs a non-empty list.
    return order[((at + by) % count + count) % count];
}

int MenuFocus::FirstInReadingOrder(const std::vector<UIBase*>& entries)
{
    int first = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Vec3 p = entries[i]->position;
        if (first >= 0) {
            const Vec3 q = entries[first]->position;
            // Higher wins, then further left; at equal positions the earlier entry stays. An empty
            // list leaves -1.
            if (p.y > q.y || (p.y == q.y && p.x >= q.x)) continue;
        }
        first = static_cast<int>(i);
    }
    return first;
}
