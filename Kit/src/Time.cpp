// The millisecond counter: SDL's ticks since Init, or a clock that moves only when told.
#include <SDL2/SDL.h>

#include "Core.h"
#include "Gfx.h"
#include "kit/Time.h"

namespace kit::core {
namespace {

bool running = false;
bool isVirtual = false;
Uint64 startTicks = 0;
long long virtualMs = 0;

} // namespace

void StartClock(bool virtualClock) {
    running = true;
    isVirtual = virtualClock;
    startTicks = SDL_GetTicks64();
    virtualMs = 0;
}

void StopClock() {
    running = false;
    isVirtual = false;
    virtualMs = 0;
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

bool IsVirtualClock() { return core::isVirtual; }

void AdvanceVirtualClock(int ms) {
    if (!core::running || ms <= 0) return;
    if (core::isVirtual) core::virtualMs += ms;
    internal::AdvanceSound(ms);
}

} // namespace kit
