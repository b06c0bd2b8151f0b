/*
 * Turns the base class's point light into a spot light and copies the camera's position and facing
 * to it each frame, then applies the brightness setting.
 */
#include "Map/FlashLight.h"

#include "Object/ObjManager.h"
#include "kit/Handle.h"
#include "kit/Light.h"

namespace {
constexpr float kOuterCone = 0.7853982f;   // pi / 4
constexpr float kInnerCone = 0.3926991f;   // pi / 8
} // namespace

FlashLight::FlashLight() : LightBase(Vec3{0.0f, 0.0f, 0.0f})
{
    facing = {1.0f, 0.0f, 0.0f};
    // The base constructor has already made a point light; it is released before its handle is
    // overwritten, or nothing could free it.
    kit::UnloadHandle(lightHandle);
    lightHandle = kit::LoadSpotLight(position, facing, kOuterCone, kInnerCone, range, 0.0f,
                                     0.0f, 0.0f);
    visible = false;
}

void FlashLight::Update(float)
{
    // Without a camera there is nothing to follow this frame.
    if (const ObjBase* camera = ObjManager::Get()->FirstOfTag(ObjTag::Camera)) {
        kit::SetLightPosition(lightHandle, camera->position);
        kit::SetLightDirection(lightHandle, camera->facing);
    }
    ApplyBrightness();
}

void FlashLight::Draw() {}
