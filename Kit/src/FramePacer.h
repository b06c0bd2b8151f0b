// Keeps frames from starting closer together than one period, on any clock: sleeps most of
// the way, then spins the last stretch, which a sleep would overshoot.
#pragma once
#include <functional>

namespace kit::core {

class FramePacer {
public:
    using Clock = std::function<double()>;          // seconds
    using Sleep = std::function<void(double)>;      // at least this many seconds

    FramePacer(double period, Clock now, Sleep sleep);

    // Returns when the next frame may start, and that start time: one period after the
    // previous start. A frame that is already late starts at once, and the next one a full
    // period after it: no burst to catch up.
    double WaitForNextFrame();

private:
    double period;
    Clock now;
    Sleep sleep;
    double next = 0.0;
    bool started = false;
};

} // namespace kit::core
