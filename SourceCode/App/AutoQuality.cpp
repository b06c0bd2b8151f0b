#include "App/AutoQuality.h"

QualityLevel AutoQuality::Observe(double frameMs)
{
    slowInARow = frameMs > kTargetMs ? slowInARow + 1 : 0;
    roomInARow = frameMs <= kRoomMs ? roomInARow + 1 : 0;
    if (slowInARow >= kSlowFrames && level != QualityLevel::Low) {
        StepTo(level == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low);
        if (waitFactor < kMaxWaitFactor) waitFactor *= 2;
    } else if (roomInARow >= kRoomFrames * waitFactor && level != QualityLevel::High) {
        StepTo(level == QualityLevel::Low ? QualityLevel::Medium : QualityLevel::High);
    }
    return level;
}

void AutoQuality::StepTo(QualityLevel next)
{
    level = next;
    slowInARow = 0;
    roomInARow = 0;
}
