// Models (.mv1 files are glTF 2.0 binary), their placement, materials and animations.
#pragma once
#include "kit/Types.h"

namespace kit {

// Loads a model file. -1 when missing, truncated, corrupt or hostile.
int LoadModel(const char* path);
// A new instance sharing the loaded data, with its own placement, pose, attached animations
// and material colours. -1 for a bad handle.
int LoadModelInstance(int model);

int SetModelPosition(int model, Vec3 position);
// The position last set, into `position`; 0, or -1 for a bad handle (`position` untouched).
int GetModelPosition(int model, Vec3* position);
int SetModelScale(int model, Vec3 scale);
// Rotation from three angles in radians, applied x, then y, then z.
int SetModelRotation(int model, Vec3 radians);
// Orientation from a direction for the local Z axis (kept exactly) and one for the local Y
// axis (made the nearest direction perpendicular to Z), with a twist about Z in radians.
int SetModelOrientation(int model, Vec3 zAxis, Vec3 yAxis, float twist);

int GetMaterialCount(int model);
// Sets the emissive colour of material `index`. -1 on a bad handle or index.
int SetMaterialColor(int model, int index, ColorF color);

// Draws with the current camera, lights, shaders, draw target and Z-buffer switches.
int DrawModel(int model);

// --- Animation (time in units of 1/30 s) ---------------------------------------------------

int GetAnimCount(int model);
float GetAnimLength(int model, int animIndex);  // -1 on bad input
// Attaches animation `animIndex` of `source` to `target`, matching nodes by name when
// `matchByName` (else by node order). Returns the attach index on target, or -1.
int AttachAnim(int target, int animIndex, int source, bool matchByName);
int DetachAnim(int target, int attachIndex);
// Sets the attached animation's time; the pose is clamped to 0..length.
int SetAnimTime(int target, int attachIndex, float time);
float GetAnimTime(int target, int attachIndex);

// --- Camera, depth and billboards ----------------------------------------------------------

// The camera setters return 0, or -1 for a view they cannot use (eye on the target, up along
// the view, near clip not above 0 or far not beyond near, field of view outside 0..3.1), which
// leaves the camera as it was.
int SetCamera(Vec3 eye, Vec3 target, Vec3 up);
int SetCameraClip(float nearZ, float farZ);
int SetCameraFov(float fovYRadians);   // perspective; default 60 degrees
void SetDepthTestEnabled(bool on);
void SetDepthWriteEnabled(bool on);
// Projects a world point into draw-target pixels; returns false when behind the camera.
bool WorldToScreen(Vec3 world, float* x, float* y);

// An image drawn as a camera-facing rectangle centred on `center`, `unitsPerPixel` world
// units per image pixel, under the current blend mode.
int DrawBillboard(Vec3 center, float unitsPerPixel, int image, bool transparent);

// --- Shaders (our format: GLSL source, checked at load) ------------------------------------

int LoadVertexShader(const char* path);
int LoadPixelShader(const char* path);
// Model drawing uses the selected user shaders while on; the kit's standard shader otherwise
// or whenever a selected shader is -1.
void SetUserShadersEnabled(bool on);
void SetVertexShader(int shader);
void SetPixelShader(int shader);

} // namespace kit
