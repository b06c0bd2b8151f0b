// Game controllers (SDL's game controller layout: A at the bottom, Start at the right of the
// middle), picked up when plugged in and dropped when pulled out. Every connected pad counts.
#pragma once

namespace kit {

enum PadButton : int {
    PAD_A, PAD_B, PAD_X, PAD_Y, PAD_BACK, PAD_GUIDE, PAD_START, PAD_LEFT_STICK,
    PAD_RIGHT_STICK, PAD_LEFT_SHOULDER, PAD_RIGHT_SHOULDER, PAD_UP, PAD_DOWN, PAD_LEFT,
    PAD_RIGHT,
    PAD_BUTTON_COUNT
};

enum PadStick : int { PAD_STICK_LEFT, PAD_STICK_RIGHT };

// Buttons read as state, refreshed by ProcessMessages like the keys: one that went down and up
// again since the previous ProcessMessages still reads as down until the next.

// Number of pads connected now.
int GetGamepadCount();
// True while the button is held on any pad (or was tapped since the last ProcessMessages).
bool IsGamepadButtonDown(int button);
// A stick's position, x right and y down, each -1..1 and at most 1 long; (0, 0) inside the
// dead zone, with no pad, or for an unknown stick. With several pads, the one tilted furthest.
// Returns 0, or -1 for an unknown stick.
int GetGamepadStick(int stick, float* x, float* y);

} // namespace kit
