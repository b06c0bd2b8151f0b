/*
 * Turns a signed-distance function into an indexed triangle mesh in three stages. The function is
 * sampled at every grid corner, then each cell whose corners differ in sign gets one averaged
 * vertex, and last each interior grid edge with a sign change yields two triangles over the four
 * cells around it. The stages share the corner samples and a cell-to-vertex table, so all vertices
 * must exist before the first quad is built. Edges on the outer faces of the grid yield nothing,
 * so a surface that reaches the bounds stays open there.
 */
#include "SurfaceNets.h"

#include <cmath>

namespace assetgen {

SurfaceMesh ExtractSurface(const std::function<float(glm::vec3)>& distance, glm::vec3 lo, glm::vec3 hi,
                           float cell) {
    // Rounds up so the grid reaches hi, and keeps at least one cell per axis. A span of 1.0 with
    // cell 0.3 gives 4 cells, the last corner lying at lo + 1.2.
    const glm::ivec3 n = glm::max(glm::ivec3(glm::ceil((hi - lo) / cell)), glm::ivec3(1));
    // Corners outnumber cells by one per axis, so the two index functions have different strides
    // and must not be swapped.
    const auto corner = [&](int x, int y, int z) { return (static_cast<size_t>(z) * (n.y + 1) + y) * (n.x + 1) + x; };
    const auto cellIndex = [&](int x, int y, int z) { return (static_cast<size_t>(z) * n.y + y) * n.x + x; };
    const auto point = [&](int x, int y, int z) { return lo + glm::vec3(x, y, z) * cell; };

    std::vector<float> field(static_cast<size_t>(n.x + 1) * (n.y + 1) * (n.z + 1));
    for (int z = 0; z <= n.z; ++z)
        for (int y = 0; y <= n.y; ++y)
            for (int x = 0; x <= n.x; ++x) field[corner(x, y, z)] = distance(point(x, y, z));

    SurfaceMesh mesh;
    std::vector<int32_t> vertexOf(static_cast<size_t>(n.x) * n.y * n.z, -1);
    // Bits 0, 1 and 2 of a corner number are its x, y and z offsets, so the ends of each edge
    // differ in exactly one bit.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int z = 0; z < n.z; ++z)
        for (int y = 0; y < n.y; ++y)
            for (int x = 0; x < n.x; ++x) {
                float v[8];
                glm::vec3 p[8];
                for (int c = 0; c < 8; ++c) {
                    const int cx = x + (c & 1), cy = y + ((c >> 1) & 1), cz = z + ((c >> 2) & 1);
                    v[c] = field[corner(cx, cy, cz)];
                    p[c] = point(cx, cy, cz);
                }
                // The vertex sits at the mean of the points where the surface crosses the edges.
                glm::vec3 sum(0.0f);
                int crossings = 0;
                for (const auto& e : kEdges) {
                    // A distance of exactly zero counts as outside. The quad loops use the same
                    // test, which is what gives all four cells around a crossed edge a vertex.
                    if ((v[e[0]] < 0) == (v[e[1]] < 0)) continue;
                    // The signs differ here, so the divisor is never zero. Values -1 and 3 give t
                    // = 0.25.
                    const float t = v[e[0]] / (v[e[0]] - v[e[1]]);
                    sum += glm::mix(p[e[0]], p[e[1]], t);
                    ++crossings;
                }
                if (crossings == 0) continue;
                vertexOf[cellIndex(x, y, z)] = static_cast<int32_t>(mesh.positions.size());
                mesh.positions.push_back(sum / static_cast<float>(crossings));
            }

    // Each crossed grid edge joins the four cells around it into a quad.
    const auto addQuad = [&](size_t a, size_t b, size_t c, size_t d, bool flip) {
        const int32_t q[4] = {vertexOf[a], vertexOf[b], vertexOf[c], vertexOf[d]};
        if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[3] < 0) return;
        uint32_t i[4] = {uint32_t(q[0]), uint32_t(q[1]), uint32_t(q[2]), uint32_t(q[3])};
        // Swapping the second and fourth corners reverses the winding but keeps both diagonals.
        if (flip) std::swap(i[1], i[3]);
        // Split along the shorter diagonal.
        const float d02 = glm::length(mesh.positions[i[0]] - mesh.positions[i[2]]);
        const float d13 = glm::length(mesh.positions[i[1]] - mesh.positions[i[3]]);
        if (d02 <= d13) mesh.indices.insert(mesh.indices.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
        else mesh.indices.insert(mesh.indices.end(), {i[0], i[1], i[3], i[1], i[2], i[3]});
    };
    // y and z start at 1 because the quad needs the cells at y - 1 and z - 1.
    for (int z = 1; z < n.z; ++z)
        for (int y = 1; y < n.y; ++y)
            for (int x = 0; x < n.x; ++x) {
                // Edge along x from corner (x, y, z).
                const bool inside = field[corner(x, y, z)] < 0;
                if (inside == (field[corner(x + 1, y, z)] < 0)) continue;
                // The cells go round the edge from +y to +z, which faces +x: right when the low
                // corner is inside, flipped otherwise.
                addQuad(cellIndex(x, y - 1, z - 1), cellIndex(x, y, z - 1), cellIndex(x, y, z),
                        cellIndex(x, y - 1, z), !inside);
            }
    for (int z = 1; z < n.z; ++z)
        for (int y = 0; y < n.y; ++y)
            for (int x = 1; x < n.x; ++x) {
                const bool inside = field[corner(x, y, z)] < 0;
                if (inside == (field[corner(x, y + 1, z)] < 0)) continue;
                addQuad(cellIndex(x - 1, y, z - 1), cellIndex(x - 1, y, z), cellIndex(x, y, z),
                        cellIndex(x, y, z - 1), !inside);
            }
    for (int z = 0; z < n.z; ++z)
        for (int y = 1; y < n.y; ++y)
            for (int x = 1; x < n.x; ++x) {
                const bool inside = field[corner(x, y, z)] < 0;
                if (inside == (field[corner(x, y, z + 1)] < 0)) continue;
                addQuad(cellIndex(x - 1, y - 1, z), cellIndex(x, y - 1, z), cellIndex(x, y, z),
                        cellIndex(x - 1, y, z), !inside);
            }
    return mesh;
}

} // namespace assetgen
