// The frame time, from the kit's millisecond counter.
#pragma once

class FrameTimer {
public:
    explicit FrameTimer(int nowMs);
    // Starts a new frame at `nowMs` and returns the seconds since the previous one.
    float Tick(int nowMs);

    float now;
    float previous;
    float delta = 0.0f;
};
