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
    // Entries in all cell lists: the grid's memory, apart from the triangles themselves.
    size_t GetListedCount() const { return cellTriangles_.size(); }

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
    int64_t CountCells(const CellRange& range) const;
    size_t CellOffset(int x, int y, int z) const;
    template <typename Visit>
    void ForEachCell(const CellRange& range, Visit visit) const {
        for (int z = range.lo[2]; z <= range.hi[2]; ++z)
            for (int y = range.lo[1]; y <= range.hi[1]; ++y)
                for (int x = range.lo[0]; x <= range.hi[0]; ++x) visit(CellOffset(x, y, z));
    }
    // The cells a triangle is listed in; false when it is listed in none (a NaN or infinite
    // vertex, or so large that it goes to the list every query tests).
    bool CellsOfTriangle(uint32_t index, CellRange* range) const;
    // Fills `counts` with the number of triangles each cell lists, and large_; gives the sum.
    uint64_t CountPerCell(std::vector<uint32_t>& counts);
    bool OverlapsBounds(const glm::dvec3& lo, const glm::dvec3& hi) const;
    std::vector<uint32_t> SphereCandidates(const glm::dvec3& c, double r) const;
    // Narrows [*enter, *leave] to the part of start + s*dir inside the grid's bounds.
    bool ClipToBounds(const glm::dvec3& start, const glm::dvec3& dir, double* enter,
                      double* leave) const;
    // The crossing nearest the segment's start so far: its parameter and triangle.
    struct Nearest {
        bool found = false;
        double s = 0;
        uint32_t index = 0;
    };
    void TestSegment(const glm::dvec3& start, const glm::dvec3& dir, uint32_t index,
                     Nearest* nearest) const;
    void WalkCells(const glm::dvec3& start, const glm::dvec3& dir, double enter, double leave,
                   Nearest* nearest) const;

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
