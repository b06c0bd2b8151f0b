// The millisecond counter: SDL's ticks since Init, or a clock that moves only when told.
#include <SDL2/SDL.h>

#include <memory>

#include "Core.h"
#include "FramePacer.h"
#include "Gfx.h"
#include "kit/Testing.h"
#include "kit/Time.h"

namespace kit::core {
namespace {

bool running = false;
bool isVirtual = false;
Uint64 startTicks = 0;
Uint64 startCounter = 0;
long long virtualMs = 0;
int simulatedRefreshHz = 0;
// Null means no frame rate limit.
std::unique_ptr<FramePacer> pacer;

double RealSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepSeconds(double seconds) {
    // The fraction of a millisecond is dropped: 0.0167 s asks for 16 ms.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

} // namespace

void InitClock(bool virtualClock) {
    running = true;
    isVirtual = virtualClock;
    startTicks = SDL_GetTicks64();
    startCounter = SDL_GetPerformanceCounter();
    virtualMs = 0;
}

void ShutdownClock() {
    running = false;
    isVirtual = false;
    virtualMs = 0;
    simulatedRefreshHz = 0;
    pacer.reset();
}

void WaitForSimulatedRefresh() {
    if (!running || !isVirtual || simulatedRefreshHz <= 0) return;
    // A swap asked for at t is shown at the first refresh after t.
    const long long refresh = virtualMs * simulatedRefreshHz / 1000 + 1;
    // Rounded up to a whole millisecond, so at is later than virtualMs and the step is positive.
    // At 60 Hz, refreshes fall at 17, 34 and 50 ms.
    const long long at = (refresh * 1000 + simulatedRefreshHz - 1) / simulatedRefreshHz;
    AdvanceVirtualClock(static_cast<int>(at - virtualMs));
}

} // namespace kit::core

namespace kit {

int GetTimeMs() {
    using namespace core;
    if (!running) return 0;
    long long ms = isVirtual ? virtualMs : static_cast<long long>(SDL_GetTicks64() - startTicks);
    // An int of milliseconds lasts 24 days; wrap like a tick counter rather than overflow.
    return static_cast<int>(ms & 0x7fffffff);
}

double GetWallClockMs() {
    if (!core::running) return 0;
    // With simulated refreshes, waits pass in virtual time, so measurements must follow it.
    // Without them, even a virtual clock reports real elapsed time here.
    if (core::isVirtual && core::simulatedRefreshHz > 0) return static_cast<double>(core::virtualMs);
    const Uint64 ticks = SDL_GetPerformanceCounter() - core::startCounter;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool IsVirtualClock() { return core::isVirtual; }

// On the real clock only the sound moves on, and the call still succeeds.
int AdvanceVirtualClock(int ms) {
    if (!core::running || ms <= 0) return -1;
    if (core::isVirtual) core::virtualMs += ms;
    internal::AdvanceSound(ms);
    return 0;
}

// Needs a running virtual clock; 0 turns the simulated refresh off.
int SetSimulatedRefreshRate(int hz) {
    if (!core::running || !core::isVirtual || hz < 0) return -1;
    core::simulatedRefreshHz = hz;
    return 0;
}

void SetFrameRateLimit(int fps) {
    using namespace core;
    // The old pacer goes first, so a limit of 0 or less leaves none.
    pacer.reset();
    if (fps > 0) pacer = std::make_unique<FramePacer>(1.0 / fps, RealSeconds, SleepSeconds);
}

void WaitForNextFrame() {
    // A virtual clock never sleeps here, so such runs go as fast as they can.
    if (core::running && !core::isVirtual && core::pacer) core::pacer->WaitForNextFrame();
}

} // namespace kit
