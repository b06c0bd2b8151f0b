// TEMPORARY while the kit's modules are written in parallel: weak defaults for the hooks one
// module calls in another, so each module links before the others exist. A module's real
// definitions override these. Remove this file once every module has landed.
#include "Gfx.h"
#include "Handles.h"
#include "ModelInternal.h"

#define KIT_WEAK __attribute__((weak))

namespace kit::internal {
KIT_WEAK int ReleaseImage(int) { return -1; }
KIT_WEAK int ReleaseModel(int) { return -1; }
KIT_WEAK int ReleaseSound(int) { return -1; }
KIT_WEAK int ReleaseLight(int) { return -1; }
KIT_WEAK int ReleaseShader(int) { return -1; }
KIT_WEAK void InitModels() {}
KIT_WEAK void ShutdownModels() {}
KIT_WEAK void InitText() {}
KIT_WEAK void ShutdownText() {}
KIT_WEAK int InitSound(bool, bool) { return 0; }
KIT_WEAK void ShutdownSound() {}
KIT_WEAK void ShutdownCollision() {}
KIT_WEAK void AdvanceSound(int) {}
KIT_WEAK bool GetModelTriangles(int, std::vector<Triangle>&) { return false; }
KIT_WEAK uint64_t GetModelStateStamp(int) { return 0; }
} // namespace kit::internal

namespace kit::gfx {
KIT_WEAK bool Ready() { return false; }
KIT_WEAK void BindDrawTarget() {}
KIT_WEAK void GetDrawTargetSize(int* w, int* h) { *w = 0; *h = 0; }
KIT_WEAK bool GetImageTexture(int, unsigned*, int*, int*) { return false; }
KIT_WEAK void ApplyBlend() {}
KIT_WEAK float BlendAlpha() { return 1.0f; }
KIT_WEAK void GetDrawBrightness(float rgb[3]) { rgb[0] = rgb[1] = rgb[2] = 1.0f; }
KIT_WEAK void DrawTexturedRect(unsigned, float, float, float, float, float, float, float, float,
                               const float*, bool, bool) {}
} // namespace kit::gfx
