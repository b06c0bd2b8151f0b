/*
 * Turns up-or-down readings into signed run lengths, with one stepping rule for keys and pad
 * buttons.
 */
#include "Chara/KeyHistory.h"

#include <climits>

#include "kit/Input.h"

namespace {

void StepCounter(int& c, bool down)
{
    // A change of state restarts the run: 5 becomes -1 on release, and -3 or 0 becomes 1 on a
    // press.
    if (down)
        c = c < 1 ? 1 : (c < INT_MAX ? c + 1 : c);
    else
        c = c > 0 ? -1 : (c > INT_MIN + 1 ? c - 1 : c);
}

} // namespace

void StepKeyCounters(std::array<int, 256>& counters)
{
    char keys[256] = {};
    kit::GetKeyboardState(keys);
    for (int i = 0; i < 256; ++i) StepCounter(counters[i], keys[i] != 0);
}

void StepPadCounters(PadCounters& counters)
{
    for (int i = 0; i < kit::PAD_BUTTON_COUNT; ++i)
        StepCounter(counters[i], kit::IsGamepadButtonDown(i));
}

void KeyHistory::Poll()
{
    StepKeyCounters(counters);
    StepPadCounters(padCounters);
}
