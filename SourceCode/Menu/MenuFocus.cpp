#include "Menu/MenuFocus.h"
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
    int dx, dy;
};
constexpr Direction kDirections[] = {
    {kit::PAD_UP, 0, -1}, {kit::PAD_DOWN, 0, 1}, {kit::PAD_LEFT, -1, 0}, {kit::PAD_RIGHT, 1, 0}};
} // namespace

void MenuFocus::Clear()
{
    focused = -1;
    directions = {};
    decideWasDown = true;
    pointerKnown = false;
}

void MenuFocus::Update(const std::vector<UIBase*>& entries, float dt)
{
    if (PointerMoved() || focused >= static_cast<int>(entries.size())) focused = -1;
    const bool decideDown = kit::IsGamepadButtonDown(kit::PAD_A);
    const bool decide = decideDown && !decideWasDown;
    decideWasDown = decideDown;
    const int steps = MoveFocus(entries, dt);
    for (UIBase* entry : entries) {
        entry->focused = entry->padDecide = false;
        entry->padSteps = 0;
    }
    if (focused < 0) return;
    UIBase& entry = *entries[focused];
    entry.focused = true;
    entry.padDecide = decide;
    entry.padSteps = steps;
}

int MenuFocus::MoveFocus(const std::vector<UIBase*>& entries, float dt)
{
    int dx = 0, dy = 0;
    for (size_t i = 0; i < directions.size(); ++i) {
        if (!Fires(directions[i], kit::IsGamepadButtonDown(kDirections[i].button), dt)) continue;
        dx += kDirections[i].dx;
        dy += kDirections[i].dy;
    }
    if (dx == 0 && dy == 0) return 0;
    if (focused < 0)
        focused = FirstInReadingOrder(entries);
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
    held.nextRepeat += kRepeatInterval;
    return true;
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
        if (along < 0.5f) continue;
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int MenuFocus::FirstInReadingOrder(const std::vector<UIBase*>& entries)
{
    int first = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Vec3 p = entries[i]->position;
        if (first >= 0) {
            const Vec3 q = entries[first]->position;
            if (p.y > q.y || (p.y == q.y && p.x >= q.x)) continue;
        }
        first = static_cast<int>(i);
    }
    return first;
}
