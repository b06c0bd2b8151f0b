// Images drawn in the 3D world, always facing the camera.
#pragma once
#include "kit/Types.h"

namespace kit {

// Draws `image` as a camera-facing rectangle centred on `center`, `unitsPerPixel` world units
// per image pixel, under the current camera, blend mode and depth switches. 0, or -1 for a
// bad handle.
int DrawBillboard(Vec3 center, float unitsPerPixel, int image, bool transparent);

} // namespace kit
