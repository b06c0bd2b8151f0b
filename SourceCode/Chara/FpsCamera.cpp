#include "Chara/FpsCamera.h"

#include <algorithm>
#include <cmath>

#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "kit/Camera.h"
#include "kit/Gamepad.h"
#include "kit/Input.h"

namespace {

constexpr int kCentreX = 960;
constexpr int kCentreY = 540;
// An absolute pointer's readings outside this band (the pointer lost at the window's edge) are
// not trusted.
constexpr int kBandMinX = 31, kBandMaxX = 1889;
constexpr int kBandMinY = 31, kBandMaxY = 1049;
// The pointer's offset is the motion of one frame at the designed 60 per second: turning by
// it times this, not times the frame time, keeps a hand movement's turn the same at any rate.
constexpr float kDesignedFrameSeconds = 1.0f / 60.0f;
// The slider keeps Sensitivity within 60..245; anything at 255 or above would stop or
// reverse the divisor, so what the camera reads is held below it.
constexpr int kMaxSensitivity = 254;
// The right stick at full tilt turns as a pointer this far off the centre does every 60th of a
// second: half a turn a second at the default Sensitivity.
constexpr float kStickPixels = 35.0f;
// Up and down slower than round: the view's slope runs away fast near the horizon.
constexpr float kStickPitchShare = 0.6f;
// The stick tilts the view no steeper than this slope (about 76 degrees); the mouse is free.
constexpr float kStickPitchLimit = 4.0f;

} // namespace

FpsCamera::FpsCamera() : ObjBase(ObjTag::Camera)
{
    // The scene's first frame is drawn before the first update: from where the player starts,
    // the way the first update will look. A view straight up would be refused by the kit and
    // show the previous scene's camera for that frame.
    position = {0.0f, kEyeHeight, 0.0f};
    facing = LookDirection();
    kit::SetCameraClip(0.1f, 400.0f);
    kit::SetCursorEnabled(false);
    // Captured motion is measured from the centre, wherever a menu left the pointer.
    kit::SetMousePosition(kCentreX, kCentreY);
}

void FpsCamera::Update(float dt)
{
    ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player);
    if (!player) {
        alive = false;
        return;
    }
    position = {player->position.x, kEyeHeight, player->position.z};
    ReadMouse();
    if (std::fabs(mouseOffsetX) > 0.0f) yaw -= mouseOffsetX * kDesignedFrameSeconds * TurnRate();
    if (std::fabs(mouseOffsetY) > 0.0f) {
        const float vertical = Settings::Get()->invertY ? -mouseOffsetY : mouseOffsetY;
        pitch -= vertical * kDesignedFrameSeconds * TurnRate();
    }
    TurnByStick(dt);
    facing = LookDirection();
    kit::SetMousePosition(kCentreX, kCentreY);
}

void FpsCamera::ReadMouse()
{
    kit::GetMousePosition(&mouseX, &mouseY);
    // A captured pointer moves by relative motion alone and meets no edge: all of a flick
    // counts, however far.
    const bool inBand =
        kBandMinX <= mouseX && mouseX <= kBandMaxX && kBandMinY <= mouseY && mouseY <= kBandMaxY;
    if (kit::IsMouseCaptured() || inBand) {
        mouseOffsetX = static_cast<float>(mouseX - kCentreX);
        mouseOffsetY = static_cast<float>(mouseY - kCentreY);
    }
}

void FpsCamera::TurnByStick(float dt)
{
    float x = 0.0f, y = 0.0f;
    kit::GetGamepadStick(kit::PAD_STICK_RIGHT, &x, &y);
    // Squared response: slow near the centre for aiming, full speed at the rim.
    const float tilt = std::sqrt(x * x + y * y);
    if (tilt <= 0.0f) return;
    const float turn = tilt * kStickPixels * dt * TurnRate();
    yaw -= x * turn;
    if (Settings::Get()->invertY) y = -y;
    const float tilted = pitch - y * turn * kStickPitchShare;
    const float limit = kStickPitchLimit;
    pitch = std::clamp(tilted, std::min(pitch, -limit), std::max(pitch, limit));
}

Vec3 FpsCamera::LookDirection() const { return {std::cos(yaw), pitch, std::sin(yaw)}; }

float FpsCamera::TurnRate()
{
    const int sensitivity = std::min(Settings::Get()->sensitivity, kMaxSensitivity);
    return kPi / static_cast<float>(255 - sensitivity);
}

float FpsCamera::FieldOfViewRadians(int degrees)
{
    return static_cast<float>(degrees) * static_cast<float>(0.01745329251994329576923690768489);
}

void FpsCamera::Draw()
{
    kit::SetCameraFov(FieldOfViewRadians(Settings::Get()->fieldOfView));
    kit::SetCamera(position, position + facing, kit::Vec3{0.0f, 1.0f, 0.0f});
}
