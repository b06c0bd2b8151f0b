/*
 * Turns successive millisecond readings into seconds: 1000 and then 1016 gives 0.016.
 */
#include "App/FrameTimer.h"

FrameTimer::FrameTimer(int nowMs) : now(static_cast<float>(nowMs)), previous(now) {}

float FrameTimer::Tick(int nowMs)
{
    now = static_cast<float>(nowMs);
    delta = (now - previous) / 1000.0f;
    previous = now;
    return delta;
}
