// Surface extraction from a signed-distance function (naive surface nets): one vertex per grid
// cell that the surface crosses, one quad per crossed grid edge. Fewer, better-shaped triangles
// than marching cubes at the same resolution, and no case tables.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct SurfaceMesh {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;   // triangles, counter-clockwise seen from outside
};

// Samples `distance` (negative inside) on a grid of `cell` spacing over lo..hi.
SurfaceMesh ExtractSurface(const std::function<float(glm::vec3)>& distance, glm::vec3 lo, glm::vec3 hi,
                           float cell);

} // namespace assetgen
