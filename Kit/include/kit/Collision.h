// Collision information over a model's triangles, and the queries the game makes on it.
#pragma once
#include <vector>
#include "kit/Types.h"

namespace kit {

struct Triangle {
    Vec3 p[3];
};

// Builds (or rebuilds) the collision information of a model from its triangles in their
// current placement and pose, over all nodes and meshes, in a grid of nx*ny*nz cells. A rebuild
// whose inputs did not change may be skipped. 0, or -1 for a bad handle or a count below 1.
int BuildCollision(int model, int nx, int ny, int nz);
int UnloadCollision(int model);

// The queries answer into `hits` / `hit` and return 0, or -1 for a bad handle or a model
// without collision information; the answer is then "nothing hit".

// Every triangle touching the sphere (touching counts), as world vertices.
struct SphereHits {
    std::vector<Triangle> triangles;
};
int QuerySphere(int model, Vec3 center, float radius, SphereHits* hits);

// The hit of the segment a->b nearest to a. Degenerate triangles are never hit; a segment of
// squared length <= 1e-11 hits nothing.
struct SegmentHit {
    bool hit = false;
    Vec3 point;
    Triangle triangle;
};
int QuerySegment(int model, Vec3 a, Vec3 b, SegmentHit* hit);

// True when the squared distance from the centre to the triangle's nearest point is at most
// radius squared.
bool TestSphereTriangle(Vec3 center, float radius, const Triangle& t);
// True when the squared distance between the centres is at most the square of the radii's sum.
bool TestSphereSphere(Vec3 c1, float r1, Vec3 c2, float r2);

} // namespace kit
