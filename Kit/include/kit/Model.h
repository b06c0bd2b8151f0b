// Models (.mv1 files are glTF 2.0 binary): loading, placement, materials, drawing and
// animation.
#pragma once
#include "kit/Types.h"

namespace kit {

// Loads a model file. -1 when missing, truncated, corrupt or hostile.
int LoadModel(const char* path);
// A new instance sharing the loaded data, with its own placement, pose, attached animations
// and material colours. -1 for a bad handle.
int LoadModelInstance(int model);

// The placement setters and getters return 0, or -1 for a bad handle.
// Places the model's origin at `position`.
int SetModelPosition(int model, Vec3 position);
// The position last set, into `position` (left alone on failure).
int GetModelPosition(int model, Vec3* position);
// Scales the model along its own axes.
int SetModelScale(int model, Vec3 scale);
// Rotation from three angles in radians, applied x, then y, then z.
int SetModelRotation(int model, Vec3 radians);
// Orientation from a direction for the local Z axis (kept exactly) and one for the local Y
// axis (made the nearest direction perpendicular to Z), with a twist about Z in radians.
int SetModelOrientation(int model, Vec3 zAxis, Vec3 yAxis, float twist);

// Number of materials, in file order; -1 for a bad handle.
int GetMaterialCount(int model);
// Sets the emissive colour of material `index`. -1 on a bad handle or index.
int SetMaterialColor(int model, int index, ColorF color);

// Draws with the current camera, lights, shaders, draw target and depth switches. 0, or -1
// for a bad handle.
int DrawModel(int model);

// --- Animation (time in units of 1/30 s) ---------------------------------------------------

// Number of animations in the model's file; -1 for a bad handle.
int GetAnimCount(int model);
// Length of animation `animIndex`; -1 on bad input.
float GetAnimLength(int model, int animIndex);
// Attaches animation `animIndex` of `source` to `target`, matching nodes by name when
// `matchByName` (else by node order). Returns the attach index on target, or -1.
int AttachAnim(int target, int animIndex, int source, bool matchByName);
// Takes an attached animation off the model; its attach index is not used again. 0 or -1.
int DetachAnim(int target, int attachIndex);
// Sets the attached animation's time; the pose is clamped to 0..length. 0 or -1.
int SetAnimTime(int target, int attachIndex, float time);
// The attached animation's time (0..length); -1 on bad input.
float GetAnimTime(int target, int attachIndex);

} // namespace kit
