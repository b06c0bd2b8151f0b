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

} // namespace kit
