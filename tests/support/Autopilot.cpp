/*
 * Steers by feedback: each frame compares the camera's heading with the direction of the target,
 * turns the difference into a mouse offset from the centre, and runs the game once. WalkTo and
 * TurnToward repeat that until the distance or the angle is small enough. Injected keys and mouse
 * hold their state between frames, so a finished walk has to let go of W itself.
 */
#include "support/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "kit/Input.h"

namespace {

constexpr int kCentreX = 960;
constexpr int kCentreY = 540;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Beyond this the view turns on the spot before walking on.
constexpr float kWalkingAngle = 0.35f;
constexpr int kMaxOffset = 800;

// Brings a difference of two headings into -pi..pi so the view turns the short way round: 3.0 -
// (-3.0) = 6.0 becomes about -0.28.
float WrapAngle(float a)
{
    while (a > 3.1415927f) a -= 2.0f * 3.1415927f;
    while (a < -3.1415927f) a += 2.0f * 3.1415927f;
    return a;
}

// Height is left out, so a target's y plays no part in arrival or in the stuck check.
float HorizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string Show(Vec3 v)
{
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

} // namespace

Vec3 Autopilot::PlayerPosition() const
{
    const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    return player ? player->position : Vec3{};
}

float Autopilot::SteerFrame(Vec3 target, bool walk)
{
    const ObjBase* camera = game.Objects()->FirstOfTag(ObjTag::Camera);
    const Vec3 from = PlayerPosition();
    float error = 0.0f;
    int offset = 0;
    if (camera) {
        const float yaw = std::atan2(camera->facing.z, camera->facing.x);
        const float wanted = std::atan2(target.z - from.z, target.x - from.x);
        error = WrapAngle(wanted - yaw);
        // The camera turns by offset * dt * pi / (255 - Sensitivity), the wrong way round.
        const float rate = 3.1415927f / static_cast<float>(255 - Settings::Get()->sensitivity);
        // At sensitivity 155 the rate is pi / 100, about 0.00052 radians a frame for each pixel,
        // so an error of 0.1 gives an offset of -191. The clamp below spreads a large turn over
        // more frames.
        offset = static_cast<int>(std::lround(-error / (kFrameSeconds * rate)));
        offset = std::clamp(offset, -kMaxOffset, kMaxOffset);
    }
    game.MoveMouse(kCentreX + offset, kCentreY);
    game.SetKey(kit::KEY_W, walk && std::fabs(error) < kWalkingAngle);
    game.Step();
    return error;
}

bool Autopilot::WalkTo(Vec3 target, float within, int maxFrames)
{
    Vec3 lastCheck = PlayerPosition();
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Comes before the distance test because PlayerPosition answers the origin when there is
        // no player, which would pass for arrival at a target near it.
        if (!game.Objects()->FirstOfTag(ObjTag::Player)) {
            failure = "no player on the way to " + Show(target);
            return false;
        }
        if (HorizontalDistance(PlayerPosition(), target) <= within) {
            game.SetKey(kit::KEY_W, false);
            game.MoveMouse(kCentreX, kCentreY);
            return true;
        }
        SteerFrame(target, true);
        // Two seconds without a unit of progress is a wall.
        if (frame % 120 == 119) {
            // Net displacement since the last check, in whatever direction: getting closer to the
            // target is not required.
            if (HorizontalDistance(PlayerPosition(), lastCheck) < 1.0f) {
                failure = "stuck at " + Show(PlayerPosition()) + " on the way to " + Show(target);
                game.SetKey(kit::KEY_W, false);
                return false;
            }
            lastCheck = PlayerPosition();
        }
    }
    game.SetKey(kit::KEY_W, false);
    failure = "out of time at " + Show(PlayerPosition()) + " on the way to " + Show(target);
    return false;
}

bool Autopilot::WalkThrough(std::initializer_list<Vec3> points, float within)
{
    for (const Vec3& point : points) {
        if (!WalkTo(point, within)) return false;
    }
    return true;
}

bool Autopilot::TurnToward(Vec3 target, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        // The angle returned was measured before this frame's turn, which has already been applied
        // when the test passes.
        if (std::fabs(SteerFrame(target, false)) < 0.05f) {
            game.MoveMouse(kCentreX, kCentreY);
            return true;
        }
    }
    failure = "could not turn toward " + Show(target);
    return false;
}

bool Autopilot::ClickThroughText(int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (!game.Objects()->FirstOfTag(ObjTag::Remarks)) return true;
        // A short press now and then, as a reader would page.
        game.SetMouseButtons(frame % 20 == 0 ? kit::MOUSE_LEFT : 0);
        if (!game.Step()) break;
    }
    game.SetMouseButtons(0);
    // The last frame run may have closed the text, so it is looked for once more.
    if (!game.Objects()->FirstOfTag(ObjTag::Remarks)) return true;
    failure = "the text box is still on screen";
    return false;
}

void Autopilot::UsePrompt()
{
    // Centred so that the mouse does not turn the view during the seven frames that follow, two in
    // TapKey and five here.
    game.MoveMouse(kCentreX, kCentreY);
    game.TapKey(kit::KEY_E);
    game.Step(5);
}
