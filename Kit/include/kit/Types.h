// Plain value types shared by every part of the kit.
#pragma once
#include <cstdint>

namespace kit {

// World vectors: left-handed, x right, y up, z forward.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct ColorF {
    float r = 0, g = 0, b = 0, a = 1;
};

} // namespace kit
