// Reset hooks of the 3D modules, run by InitModels and ShutdownModels (Model.cpp).
#pragma once

namespace kit::internal {

void ResetCamera();
void ReleaseAllLights();
void ReleaseAllShaders();
void ReleaseBillboardGpu();

} // namespace kit::internal
