// Key and pad-button counters. The Application and the pause menu step tables of their own;
// KeyHistory is the one table (256 keys and one per pad button) shared by every action
// prompt. It is polled only by a prompt that finds the player in range, so a counter of
// exactly 1 means "down now, and not down at this table's previous poll".
#pragma once
#include <array>

#include "Object/ProcessWide.h"
#include "kit/Gamepad.h"

using PadCounters = std::array<int, kit::PAD_BUTTON_COUNT>;

// Reads every key and moves its counter: up to 1, 2, 3... while down; to -1, -2... while up.
// Both ends stop short of overflow.
void StepKeyCounters(std::array<int, 256>& counters);
// The same for the pad's buttons.
void StepPadCounters(PadCounters& counters);

class KeyHistory : public ProcessWide<KeyHistory> {
public:
    // Steps this table's counters (StepKeyCounters, StepPadCounters).
    void Poll();
    int Count(int key) const { return counters[key & 0xFF]; }
    int PadCount(kit::PadButton button) const { return padCounters[button]; }

    std::array<int, 256> counters{};
    PadCounters padCounters{};
};
