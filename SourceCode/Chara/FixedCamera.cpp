#include "Chara/FixedCamera.h"

#include "kit/Camera.h"

FixedCamera::FixedCamera() : ObjBase(ObjTag::Camera)
{
    position = {70.0f, 6.0f, 75.0f};
    facing = {-10.0f, 10.0f, 25.0f};
}

void FixedCamera::Update(float) {}

void FixedCamera::Draw() { kit::SetCamera(position, facing, kit::Vec3{0.0f, 1.0f, 0.0f}); }
