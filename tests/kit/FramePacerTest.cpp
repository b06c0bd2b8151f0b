// Frame pacing on a fake clock: frames start one period apart when the loop is quick, at once
// when it is slow, and a loop already held to ~60 Hz by vsync is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "FramePacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60.0;
// Reading the clock takes a little time, so a spin moves it on.
constexpr double kReadTick = 1e-5;
// Sleeps wake late, as they do.
constexpr double kOversleep = 5e-4;

struct FakeTime {
    double now = 0.0;
    int reads = 0;
    int sleeps = 0;

    kit::core::FramePacer Pacer()
    {
        return kit::core::FramePacer(
            kPeriod,
            [this] {
                ++reads;
                return now += kReadTick;
            },
            [this](double seconds) {
                ++sleeps;
                now += seconds + kOversleep;
            });
    }
};

TEST(FramePacer, FramesStartAPeriodApartOrAsSoonAsTheLoopIsReady)
{
    struct Loop {
        const char* name;
        // When frame `frame`, started at `start`, is done and waits for the next.
        std::function<double(double start, int frame)> done;
        bool sleeps;
    };
    const double vsync = 1.0 / 59.94;
    const Loop loops[] = {
        {"quick frames", [](double start, int) { return start + 0.001; }, true},
        {"slow frames", [](double start, int) { return start + 0.025; }, false},
        {"one slow frame among quick ones",
         [](double start, int frame) { return start + (frame == 10 ? 0.05 : 0.001); }, true},
        // Swaps return on the display's vertical blank at 59.94 Hz.
        {"vsync at 59.94 Hz",
         [vsync](double start, int) { return std::ceil((start + 0.004) / vsync) * vsync; },
         false},
        // A 144 Hz display gives a frame every 6.9 ms: too quick.
        {"vsync at 144 Hz",
         [](double start, int) { return std::ceil((start + 0.004) * 144.0) / 144.0; }, true},
    };
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        FakeTime time;
        kit::core::FramePacer pacer = time.Pacer();
        double start = pacer.WaitForNextFrame();
        for (int frame = 0; frame < 120; ++frame) {
            const double done = loop.done(start, frame);
            time.now = std::max(time.now, done);
            const double next = pacer.WaitForNextFrame();
            // Never sooner than a period after the last start, never later than needed; a late
            // frame's successor still waits its full period (no catch-up).
            EXPECT_NEAR(next, std::max(done, start + kPeriod), 2 * kReadTick) << frame;
            start = next;
        }
        EXPECT_EQ(time.sleeps > 0, loop.sleeps);
    }
}

TEST(FramePacer, AQuickFrameSleepsMostOfItsWaitAndSpinsOnlyTheEnd)
{
    FakeTime time;
    kit::core::FramePacer pacer = time.Pacer();
    pacer.WaitForNextFrame();
    time.now += 0.001;
    time.reads = 0;
    pacer.WaitForNextFrame();
    EXPECT_EQ(time.sleeps, 1);
    // The 2 ms left after the sleep, less its oversleep, at one read per tick.
    EXPECT_LE(time.reads, (0.002 - kOversleep) / kReadTick + 3);
}

} // namespace
