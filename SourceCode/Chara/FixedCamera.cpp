#include "Chara/FixedCamera.h"

#include "Chara/FpsCamera.h"

#include "kit/Model.h"
#include "kit/Camera.h"

FixedCamera::FixedCamera() : ObjBase(ObjTag::Camera)
{
    position = {70.0f, 6.0f, 75.0f};
    facing = {-10.0f, 10.0f, 25.0f};
}

void FixedCamera::Update(float) {}

void FixedCamera::Draw()
{
    // The title and the ending keep the view they were composed for, whatever the player's
    // first-person field of view.
    kit::SetCameraFov(FpsCamera::FieldOfViewRadians(FpsCamera::kDefaultFieldOfView));
    kit::SetCamera(position, facing, kit::Vec3{0.0f, 1.0f, 0.0f});
}
