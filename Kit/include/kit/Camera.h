// The 3D view models and billboards are drawn with: the camera, its projection and the
// depth buffer switches.
#pragma once
#include "kit/Types.h"

namespace kit {

// The camera setters return 0, or -1 for a view they cannot use (eye on the target, up along
// the view, near clip not above 0 or far not beyond near, field of view outside 0..3.1),
// which leaves the camera as it was.
// Places the camera at `eye` looking at `target`, `up` giving its roll.
int SetCamera(Vec3 eye, Vec3 target, Vec3 up);
// The near and far clip distances.
int SetCameraClip(float nearZ, float farZ);
// The vertical field of view of the perspective, in radians; 60 degrees at Init.
int SetCameraFov(float fovYRadians);

// Whether models and billboards are hidden by what is nearer (depth test) and hide what
// comes later (depth write). Both on at Init.
void SetDepthTestEnabled(bool on);
void SetDepthWriteEnabled(bool on);

// Projects a world point into draw-target pixels; returns false when behind the camera.
bool WorldToScreen(Vec3 world, float* x, float* y);

} // namespace kit
