// Closest-point and segment-crossing maths on single triangles, done in double precision so
// that touching and edge cases come out the same wherever a triangle sits in the world.
#pragma once
#include <glm/vec3.hpp>

#include "kit/Collision.h"

namespace kit::geom {

inline glm::dvec3 ToDouble(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 ToFloat(const glm::dvec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

bool IsFinite(Vec3 v);
bool IsFinite(const Triangle& t);

// True when the triangle has no area to speak of at single precision: coincident vertices, or
// all three on one line.
bool IsDegenerate(const Triangle& t);

// Squared distance from p to the nearest point of the triangle (its inside, edges or
// corners). Degenerate triangles are measured as the segments they collapse to.
double SquaredDistanceToTriangle(const glm::dvec3& p, const Triangle& t);

// True when the triangle's nearest point is within sqrt(r2) of c (touching counts). A triangle
// with a NaN or infinite vertex touches nothing.
bool TouchesSphere(const glm::dvec3& c, double r2, const Triangle& t);

// Where the segment start + s*dir, s in [0, 1], crosses the triangle, from either face.
// False for a miss, a segment lying in the triangle's plane, or a degenerate triangle.
bool IntersectSegmentTriangle(const glm::dvec3& start, const glm::dvec3& dir, const Triangle& t,
                              double* s);

} // namespace kit::geom
