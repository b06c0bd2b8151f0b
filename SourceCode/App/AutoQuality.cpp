/*
 * Counts unbroken runs of slow and of roomy frames to move an index along the step table; the two
 * lowest steps share Low as their level and differ only in what Render returns.
 */
#include "App/AutoQuality.h"
#include <array>

namespace {
constexpr std::array<QualityLevel, 4> kSteps = {QualityLevel::High, QualityLevel::Medium,
                                                QualityLevel::Low, QualityLevel::Low};
constexpr int kBelowLowStep = 3;
} // namespace

QualityLevel AutoQuality::Observe(double frameMs)
{
    // A time above 13.32 ms but not above 33.3 ms resets both runs, so the step holds.
    slowInARow = frameMs > kTargetMs ? slowInARow + 1 : 0;
    roomInARow = frameMs <= kRoomMs ? roomInARow + 1 : 0;
    if (slowInARow >= kSlowFrames && step < kBelowLowStep) {
        StepTo(step + 1);
        // One step down raises the climb's wait from 240 to 480 roomy frames, then 960, and 1920
        // at most; it never shrinks again.
        if (waitFactor < kMaxWaitFactor) waitFactor *= 2;
    } else if (roomInARow >= kRoomFrames * waitFactor && step > 0) {
        StepTo(step - 1);
    }
    return Level();
}

QualityLevel AutoQuality::Level() const { return kSteps[static_cast<size_t>(step)]; }

RenderQuality AutoQuality::Render() const
{
    return step == kBelowLowStep ? kBelowLow : RenderQualityOf(Level());
}

void AutoQuality::StepTo(int next)
{
    step = next;
    slowInARow = 0;
    roomInARow = 0;
}
