// What the model module offers the collision module.
#pragma once
#include <cstdint>
#include <vector>

#include "kit/Collision.h"

namespace kit::internal {

// World-space triangles of a model in its current placement and pose (node hierarchy,
// animations, skinning), over all nodes and meshes. False for a bad handle.
bool GetModelTriangles(int model, std::vector<Triangle>& out);
// Changes whenever the model's placement, pose or attached animations change, so that
// collision can skip a rebuild whose inputs are the same. 0 for a bad handle.
uint64_t GetModelStateStamp(int model);

} // namespace kit::internal
