// The millisecond counter and frame pacing.
#pragma once

namespace kit {

// Milliseconds since Init (real clock) or the virtual clock's value.
int GetTimeMs();

// Real milliseconds since Init, with fractions, whatever the clock: for measuring how long
// work takes, never for game time.
double GetWallClockMs();

// Frame pacing on the real clock: WaitForNextFrame returns once a new frame may start, so
// that frames start at least 1/fps s apart (a sleep, then a short spin). A frame that is late
// already waits for nothing. A limit of 0 or below (the default 0) never waits, nor does the
// virtual clock.
void SetFrameRateLimit(int fps);
// Waits until the next frame may start (see SetFrameRateLimit).
void WaitForNextFrame();

} // namespace kit
