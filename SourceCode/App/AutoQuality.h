// The Auto level's choice: the highest fixed level whose frames take at most 33 ms. It steps
// down as soon as three frames in a row run slow, and up only after seconds of frames with
// room to spare; each step down doubles that wait, so the picture does not hunt. Below Low it
// has a step of its own, the world at a quarter of the canvas's size, for a machine that Low
// still leaves above the target (a software renderer on two cores).
#pragma once
#include <array>
#include "Menu/Quality.h"

class AutoQuality {
public:
    // Takes how long the last frame's work took; gives the level for the next frames.
    QualityLevel Observe(double frameMs);
    QualityLevel Level() const;
    // What the chosen step draws with; below Low, less than Low's.
    RenderQuality Render() const;

    static constexpr double kTargetMs = 33.3;
    // The next level up costs about twice as much: step up only from well below the target.
    static constexpr double kRoomMs = kTargetMs * 0.4;
    static constexpr int kSlowFrames = 3;
    static constexpr int kRoomFrames = 240;   // four seconds at 60 frames a second
    static constexpr int kMaxWaitFactor = 8;

    static constexpr RenderQuality kBelowLow = {25, 1};

private:
    void StepTo(int next);

    // Steps from the top: High, Medium, Low, below Low. It starts at the top: a GPU never
    // leaves it, a software renderer is down in a second.
    int step = 0;
    int slowInARow = 0;
    int roomInARow = 0;
    int waitFactor = 1;
};
