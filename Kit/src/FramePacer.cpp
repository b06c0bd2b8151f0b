#include "FramePacer.h"

#include <utility>

namespace kit::core {
namespace {

// Sleeps wake up late by up to a scheduler tick or so; the rest of the wait is spun.
constexpr double kSpinSeconds = 0.002;

} // namespace

FramePacer::FramePacer(double period, Clock now, Sleep sleep)
    : period(period), now(std::move(now)), sleep(std::move(sleep)) {}

double FramePacer::WaitForNextFrame() {
    double t = now();
    if (started && t < next) {
        if (next - t > kSpinSeconds) sleep(next - t - kSpinSeconds);
        do {
            t = now();
        } while (t < next);
    }
    started = true;
    next = t + period;
    return t;
}

} // namespace kit::core
