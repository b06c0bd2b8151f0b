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

// Every handle the kit hands out is an int; -1 means none or failed. Handle numbers are
// never reused within a process, so a stale handle can never name a newer object.
constexpr int kInvalid = -1;

} // namespace kit
