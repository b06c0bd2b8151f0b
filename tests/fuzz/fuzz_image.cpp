// The picture decoder on arbitrary bytes: a bad file must give -1, a good one a handle whose
// size reads back; nothing may crash or leak. Runs without GL (no window is made).
#include <cstddef>
#include <cstdint>
#include <limits>

#include "kit/Graphics.h"
#include "kit/Handle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return 0;
    int image = kit::LoadImageFromMemory(data, static_cast<int>(size));
    if (image == -1) return 0;
    int width = 0, height = 0;
    if (kit::GetImageSize(image, &width, &height) != 0 || width <= 0 || height <= 0)
        __builtin_trap();
    if (kit::UnloadHandle(image) != 0) __builtin_trap();
    return 0;
}
