// The millisecond counter: real, or virtual and advanced by the caller.
#pragma once

namespace kit {

// Milliseconds since Init (real clock) or the virtual clock's value.
int GetTimeMs();

// Real milliseconds since Init, with fractions, whatever the clock: for measuring how long
// work takes, never for game time.
double GetWallClockMs();

bool IsVirtualClock();
// Advances the virtual clock; also mixes that much audio on the loopback device.
void AdvanceVirtualClock(int ms);

// Frame pacing on the real clock: WaitForNextFrame returns once a new frame may start, so
// that frames start at least 1/fps s apart (a sleep, then a short spin). A frame that is late
// already waits for nothing. A limit of 0 (the default) never waits, nor does the virtual clock.
void SetFrameRateLimit(int fps);
void WaitForNextFrame();

} // namespace kit
