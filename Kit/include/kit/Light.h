// Point and spot lights, lit per pixel (at least 8 at once), and the global ambient.
#pragma once
#include "kit/Types.h"

namespace kit {

// The kit's default directional light (on at Init).
void SetDefaultLightEnabled(bool on);
// Global ambient added to every model (small: an unlit room is nearly black).
void SetAmbientLight(ColorF color);

// Attenuation is 1 / (a0 + a1*d + a2*d*d) inside `range`, 0 beyond; all three 0 means none.
int LoadPointLight(Vec3 position, float range, float a0, float a1, float a2);
// Cone angles are full-cone half angles in radians: full light inside `inner`, none outside
// `outer`.
int LoadSpotLight(Vec3 position, Vec3 direction, float outerAngle, float innerAngle,
                  float range, float a0, float a1, float a2);
int SetLightEnabled(int light, bool on);
// 1 while the light is on, 0 while it is off, -1 for a bad handle.
int IsLightEnabled(int light);
int SetLightRangeAtten(int light, float range, float a0, float a1, float a2);
int SetLightPosition(int light, Vec3 position);
int SetLightDirection(int light, Vec3 direction);
int SetLightDiffuse(int light, ColorF color);   // default white
int UnloadLight(int light);

} // namespace kit
