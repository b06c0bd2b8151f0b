// Drawing a model instance with GL.
#pragma once
#include "ModelInstance.h"

namespace kit::model {

// Draws with the current camera, lights, shader and draw target; nothing without GL.
void DrawInstance(const Instance& instance);

} // namespace kit::model
