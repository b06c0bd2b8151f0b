#include "Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace kit::geom {
namespace {

// Below this sine of the angle between two edges a triangle counts as a line: collinear
// float vertices round to about 1e-7 apart, so the cut sits well above that noise.
constexpr double kDegenerateSin2 = 1e-12;
// Slack on the barycentric and segment parameters, so that a segment through the edge two
// triangles share hits at least one of them despite rounding.
constexpr double kEdgeSlack = 1e-12;

double SquaredDistanceToSegment(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b) {
    glm::dvec3 ab = b - a;
    double len2 = glm::dot(ab, ab);
    double s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    glm::dvec3 d = p - (a + ab * s);
    return glm::dot(d, d);
}

double SquaredDistanceToLine(const glm::dvec3& p, const glm::dvec3& a, const glm::dvec3& b,
                             const glm::dvec3& c) {
    return std::min({SquaredDistanceToSegment(p, a, b), SquaredDistanceToSegment(p, b, c),
                     SquaredDistanceToSegment(p, c, a)});
}

} // namespace

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(const Triangle& t) { return IsFinite(t.p[0]) && IsFinite(t.p[1]) && IsFinite(t.p[2]); }

bool IsDegenerate(const Triangle& t) {
    glm::dvec3 e1 = ToDouble(t.p[1]) - ToDouble(t.p[0]);
    glm::dvec3 e2 = ToDouble(t.p[2]) - ToDouble(t.p[0]);
    glm::dvec3 n = glm::cross(e1, e2);
    double n2 = glm::dot(n, n);
    // Written so that NaN counts as degenerate.
    return !(n2 > kDegenerateSin2 * glm::dot(e1, e1) * glm::dot(e2, e2));
}

// Nearest point by the triangle's Voronoi regions (corner, edge or face).
double SquaredDistanceToTriangle(const glm::dvec3& p, const Triangle& t) {
    glm::dvec3 a = ToDouble(t.p[0]), b = ToDouble(t.p[1]), c = ToDouble(t.p[2]);
    if (IsDegenerate(t)) return SquaredDistanceToLine(p, a, b, c);

    glm::dvec3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    glm::dvec3 nearest;
    if (d1 <= 0 && d2 <= 0) {
        nearest = a;
    } else {
        glm::dvec3 bp = p - b;
        double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
        glm::dvec3 cp = p - c;
        double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
        double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
        if (d3 >= 0 && d4 <= d3) {
            nearest = b;
        } else if (d6 >= 0 && d5 <= d6) {
            nearest = c;
        } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
            nearest = a + ab * (d1 / (d1 - d3));
        } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
            nearest = a + ac * (d2 / (d2 - d6));
        } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
            nearest = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        } else {
            double denom = 1.0 / (va + vb + vc);
            nearest = a + ab * (vb * denom) + ac * (vc * denom);
        }
    }
    glm::dvec3 d = p - nearest;
    return glm::dot(d, d);
}

bool TouchesSphere(const glm::dvec3& c, double r2, const Triangle& t) {
    return IsFinite(t) && SquaredDistanceToTriangle(c, t) <= r2;
}

bool IntersectSegmentTriangle(const glm::dvec3& start, const glm::dvec3& dir, const Triangle& t,
                              double* s) {
    if (IsDegenerate(t)) return false;
    glm::dvec3 v0 = ToDouble(t.p[0]);
    glm::dvec3 e1 = ToDouble(t.p[1]) - v0, e2 = ToDouble(t.p[2]) - v0;
    glm::dvec3 pv = glm::cross(dir, e2);
    double det = glm::dot(e1, pv);
    // A segment in the triangle's plane (or parallel to it) crosses no face.
    double scale = glm::length(dir) * glm::length(e1) * glm::length(e2);
    if (!(std::abs(det) > 1e-12 * scale)) return false;
    double inv = 1.0 / det;
    glm::dvec3 tv = start - v0;
    double u = glm::dot(tv, pv) * inv;
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return false;
    glm::dvec3 qv = glm::cross(tv, e1);
    double v = glm::dot(dir, qv) * inv;
    if (v < -kEdgeSlack || u + v > 1 + kEdgeSlack) return false;
    double hit = glm::dot(e2, qv) * inv;
    if (!(hit >= -kEdgeSlack && hit <= 1 + kEdgeSlack)) return false;
    *s = std::clamp(hit, 0.0, 1.0);
    return true;
}

} // namespace kit::geom
