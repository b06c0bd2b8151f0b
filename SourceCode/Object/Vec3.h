// The game's world vector: the kit's three floats, with the arithmetic the game uses.
#pragma once
#include <cmath>
#include "kit/Types.h"

constexpr float kPi = 3.1415927f;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Same layout as the kit's vector, so values pass to and from the kit freely.
    constexpr Vec3(const kit::Vec3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator kit::Vec3() const { return kit::Vec3{x, y, z}; }
};
static_assert(sizeof(Vec3) == sizeof(kit::Vec3), "Vec3 must match the kit's layout");

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }
constexpr Vec3& operator*=(Vec3& a, float s) { return a = a * s; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float LengthSquared(Vec3 v) { return Dot(v, v); }

// Below this squared length a vector counts as zero: its length is 0 and it has no direction.
constexpr float kTinySquaredLength = 1e-7f;

inline float Length(Vec3 v)
{
    const float sq = LengthSquared(v);
    return sq < kTinySquaredLength ? 0.0f : std::sqrt(sq);
}

// A vector too short to have a direction normalises to (-1, -1, -1); callers rely on that
// marker rather than on a division by zero.
inline Vec3 Normalize(Vec3 v)
{
    const float sq = LengthSquared(v);
    if (sq < kTinySquaredLength) return {-1.0f, -1.0f, -1.0f};
    return v * (1.0f / std::sqrt(sq));
}

// Turns a vector about the vertical axis by `radians` (left-handed: positive turns x toward -z).
inline Vec3 RotateY(Vec3 v, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
