// A uniform grid of cells over a triangle list, answering which triangles touch a sphere and
// where a segment first crosses one. The grid only speeds the queries up: the answers are
// those of testing every triangle, whatever the cell counts.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "kit/Collision.h"

namespace kit {

class CollisionGrid {
public:
    // Replaces the contents. Cell counts below 1 count as 1; very fine grids are coarsened so
    // that memory stays bounded. Triangles with a NaN or infinite vertex are kept (indices
    // stay those of the list) but never found.
    void Build(std::vector<Triangle> triangles, int nx, int ny, int nz);
    void Clear();

    size_t GetTriangleCount() const { return triangles_.size(); }
    // True when `triangles` is bit for bit the list the grid was built from.
    bool HasTriangles(const std::vector<Triangle>& triangles) const;
    const Triangle& GetTriangle(uint32_t index) const { return triangles_[index]; }

    // Indices, ascending, of every triangle whose nearest point is within `radius` of the
    // centre (touching counts).
    std::vector<uint32_t> QuerySphere(Vec3 center, float radius) const;
    // The crossing of segment a->b nearest to a, from either face; on equal distance the lower
    // triangle index wins. Degenerate triangles and segments of squared length <= 1e-11 give
    // no hit.
    SegmentHit QuerySegment(Vec3 a, Vec3 b) const;

private:
    struct CellRange {
        int lo[3];
        int hi[3];
    };

    int CellIndex(int axis, double coordinate) const;
    CellRange CellsOfBox(const glm::dvec3& lo, const glm::dvec3& hi) const;
    int64_t CountEntries(const CellRange& range) const;
    size_t CellOffset(int x, int y, int z) const;
    void AddToCells(const CellRange& range, uint32_t index, std::vector<uint32_t>& cursor);
    bool OverlapsBounds(const glm::dvec3& lo, const glm::dvec3& hi) const;
    std::vector<uint32_t> SphereCandidates(const glm::dvec3& c, double r) const;
    // Narrows [*enter, *leave] to the part of start + s*dir inside the grid's bounds.
    bool ClipToBounds(const glm::dvec3& start, const glm::dvec3& dir, double* enter,
                      double* leave) const;
    void TestSegment(const glm::dvec3& start, const glm::dvec3& dir, uint32_t index,
                     bool* found, double* best, uint32_t* bestIndex) const;

    std::vector<Triangle> triangles_;
    int cells_[3] = {0, 0, 0};        // 0 while empty
    glm::dvec3 origin_{0.0};          // lower corner of the bounds
    glm::dvec3 cellSize_{1.0};
    double pad_ = 0;                  // slack around each triangle's box, against rounding
    std::vector<uint32_t> cellStart_; // per cell, into cellTriangles_ (one extra at the end)
    std::vector<uint32_t> cellTriangles_;
    std::vector<uint32_t> large_;     // triangles spanning too many cells, tested by every query
};

} // namespace kit
