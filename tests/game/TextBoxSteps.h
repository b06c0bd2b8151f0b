// Steps a text box by hand, one update a frame, as the tests of its typing do.
#pragma once
#include "Scene/Remarks.h"
#include "kit/Input.h"
#include "kit/Testing.h"

namespace textbox {

constexpr float kFrame = 0.016f;

// Updates until the box waits or ends; the updates it took.
inline int TypeUntilStop(Remarks& box, int limit = 1000)
{
    int frames = 0;
    while (!box.IsWaiting() && box.alive && frames < limit) {
        box.Update(kFrame);
        ++frames;
    }
    return frames;
}

// The left button down for one update, then let go.
inline void PressAndRelease(Remarks& box)
{
    kit::InjectMouseButtons(kit::MOUSE_LEFT);
    box.Update(kFrame);
    kit::InjectMouseButtons(0);
}

// With the button held every wait lasts one update: updates until the box ends, at most
// `limit` times, and lets the button go.
inline void RunToEndHeld(Remarks& box, int limit = 5000)
{
    kit::InjectMouseButtons(kit::MOUSE_LEFT);
    for (int frames = 0; box.alive && frames < limit; ++frames) box.Update(kFrame);
    kit::InjectMouseButtons(0);
}

} // namespace textbox
