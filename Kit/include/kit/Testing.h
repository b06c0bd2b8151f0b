// Hooks for tests and headless runs: injected input, the loopback mix, the virtual clock and
// handle counts. Not part of Kit.h; the game does not use them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kit {

// Injected input replaces what the devices report until changed or cleared.
// Holds key `key` (a scan code) down or lets it go. 0, or -1 for a number that is no key.
int InjectKey(int key, bool down);
// Puts the pointer at a canvas position.
void InjectMousePosition(int x, int y);
// Sets the buttons held (MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE bits; others ignored).
void InjectMouseButtons(int buttons);
// Stands in a keyboard layout for GetKeyLayoutName: key `key` types the Unicode character
// `character` (0: a key that types none). Other keys keep the real layout's names. 0, or -1
// for a number that is no key.
int InjectKeyCharacter(int key, int character);
// Lets the devices and the real layout report again.
void ClearInjectedInput();

// Reads the stereo 16-bit samples the loopback device mixed since the last call, up to
// `maxFrames` frames. Returns the frame count.
int ReadMixedSamples(int16_t* stereo, int maxFrames);

// True when Init was asked for the virtual clock.
bool IsVirtualClock();
// Advances the virtual clock by `ms` and mixes that much audio on the loopback device. 0, or
// -1 before Init or for `ms` below 1.
int AdvanceVirtualClock(int ms);
// A display with vsync on the virtual clock: every Present waits for its next refresh, `hz`
// a second, by advancing the clock, and GetWallClockMs reads the virtual clock, so that the
// work of a frame takes as long as the test advances the clock by. 0 ends it (the default).
// 0, or -1 without the virtual clock or for `hz` below 0.
int SetSimulatedRefreshRate(int hz);

// The last presented frame as it was drawn, at the canvas's pixel size: a window smaller than
// the canvas makes that smaller than GetCanvasWidth x GetCanvasHeight. Gives the size, and
// fills `rgba` (width x height x 4, top row first) unless it is null. 0, or -1 without
// graphics.
int ReadDrawnCanvasPixels(uint8_t* rgba, int* width, int* height);

// Holds the background PNG writer before its next file, or lets it go on. Held, saves only
// queue up (WaitForBackgroundSaves would wait for ever); Shutdown still writes them.
void HoldBackgroundSaves(bool hold);
// Bytes of the pictures waiting for the background writer, the one it writes not counted.
size_t GetQueuedSaveBytes();

// A light's range and attenuation factors as the kit lights with them; a null output is
// skipped. 0, or -1 for anything that is no live light (the outputs are left alone).
int GetLightRangeAtten(int light, float* range, float* a0, float* a1, float* a2);

// Number of live handles of every kind, for leak checks.
int GetLiveHandleCount();

// The sound handles that are heard now (a voice playing and not held by PauseAllSounds), up
// to `max` of them into `handles` (which may be null for the count alone). Returns how many
// there are.
int GetPlayingSoundHandles(int* handles, int max);

} // namespace kit
