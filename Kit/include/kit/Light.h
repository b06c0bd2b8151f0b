// Point and spot lights, lit per pixel (at least 8 at once), and the global ambient.
#pragma once
#include "kit/Types.h"

namespace kit {

// The kit's default directional light (on at Init).
void SetDefaultLightEnabled(bool on);
// Global ambient added to every model (small: an unlit room is nearly black).
void SetAmbientLight(ColorF color);

// Attenuation is 1 / (a0 + a1*d + a2*d*d) inside `range`, 0 beyond; all three 0 means none.
// A light starts on and white. -1 on failure (a position that is not finite). UnloadHandle
// (kit/Handle.h) releases a light.
int LoadPointLight(Vec3 position, float range, float a0, float a1, float a2);
// Cone angles are full-cone half angles in radians: full light inside `inner`, none outside
// `outer`.
int LoadSpotLight(Vec3 position, Vec3 direction, float outerAngle, float innerAngle,
                  float range, float a0, float a1, float a2);

// The calls on one light return 0, or -1 for a bad handle.
// Switches the light on or off.
int SetLightEnabled(int light, bool on);
// True while the light is on; false while it is off, and for a bad handle.
bool IsLightEnabled(int light);
// Range and attenuation, as at load.
int SetLightRangeAtten(int light, float range, float a0, float a1, float a2);
// Moves the light; -1 for a position that is not finite too.
int SetLightPosition(int light, Vec3 position);
// Turns a spot light's cone.
int SetLightDirection(int light, Vec3 direction);
// The light's colour (white at load).
int SetLightDiffuse(int light, ColorF color);

} // namespace kit
