/*
 * Sorts a triangle list into a uniform grid of cells and answers sphere and segment queries from
 * the cells they reach. Build fixes the bounds, cell counts and cell size, counts the entries per
 * cell, then fills one shared index block; until it has met a finite triangle, both queries find
 * nothing. Triangles spanning too many cells go to large_, which is consulted besides the cells. A
 * sphere gathers candidates from its box of cells and tests them exactly; a segment is clipped to
 * the bounds, tested against large_, then walked cell by cell so that it can stop early.
 */
#include "CollisionGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "Geometry.h"

namespace kit {
namespace {

// Bounds on memory: cells in the whole grid, and cells one triangle may be listed in before
// it goes to the list that every query tests instead.
constexpr int64_t kMaxCells = int64_t{1} << 20;
// A box of 8 x 8 x 8 cells is still listed; 9 x 8 x 8 (576) goes to large_.
constexpr int64_t kMaxCellsPerTriangle = 512;
constexpr uint64_t kMaxEntries = uint64_t{1} << 24; // or one per triangle, if more
constexpr double kMinSegmentLength2 = 1e-11;

// Rounds up, so 3 becomes 2 and 1 stays 1: a count never reaches 0.
void HalveFinestAxis(int cells[3]) {
    int* finest = std::max_element(cells, cells + 3);
    *finest = (*finest + 1) / 2;
}

// Clamping each axis first keeps the product within 2^60, so it can't overflow. 200 x 200 x 200 is
// then halved axis by axis to 100 x 100 x 100, which fits.
void CapCellCounts(int cells[3]) {
    for (int i = 0; i < 3; ++i) cells[i] = std::clamp(cells[i], 1, static_cast<int>(kMaxCells));
    while (int64_t{cells[0]} * cells[1] * cells[2] > kMaxCells) HalveFinestAxis(cells);
}

glm::dvec3 BoxMin(const Triangle& t) {
    return glm::min(glm::min(geom::ToDouble(t.p[0]), geom::ToDouble(t.p[1])),
                    geom::ToDouble(t.p[2]));
}

glm::dvec3 BoxMax(const Triangle& t) {
    return glm::max(glm::max(geom::ToDouble(t.p[0]), geom::ToDouble(t.p[1])),
                    geom::ToDouble(t.p[2]));
}

} // namespace

void CollisionGrid::Clear() {
    triangles_.clear();
    cells_[0] = cells_[1] = cells_[2] = 0;
    cellStart_.clear();
    cellTriangles_.clear();
    large_.clear();
}

void CollisionGrid::Build(std::vector<Triangle> triangles, int nx, int ny, int nz) {
    Clear();
    triangles_ = std::move(triangles);
    // Triangles are numbered in uint32_t; a list too long for that is dropped whole.
    if (triangles_.size() >= std::numeric_limits<uint32_t>::max()) triangles_.clear();

    // The box starts inside out, so the first finite triangle sets both corners, and with none
    // lo.x stays above hi.x.
    glm::dvec3 lo(std::numeric_limits<double>::infinity()), hi(-lo);
    for (const Triangle& t : triangles_) {
        if (!geom::IsFinite(t)) continue;
        lo = glm::min(lo, BoxMin(t));
        hi = glm::max(hi, BoxMax(t));
    }
    if (!(lo.x <= hi.x)) return; // nothing usable: queries find nothing

    // A margin keeps flat models (a floor: no height at all) and points on the outer faces
    // inside the cells without special cases.
    glm::dvec3 extent = hi - lo;
    // Rounding errors grow with the coordinates, so the margin does too. A flat floor from (0, 0,
    // 0) to (100, 0, 100) has largest 141.4 and pad_ 0.0014, which makes the grid 0.0028 high.
    double largest = std::max({1.0, extent.x, extent.y, extent.z, glm::length(lo), glm::length(hi)});
    pad_ = largest * 1e-5;
    origin_ = lo - pad_;
    cells_[0] = nx;
    cells_[1] = ny;
    cells_[2] = nz;
    CapCellCounts(cells_);

    // Count, then fill, so the lists sit in one block and each lists its triangles in
    // ascending order. Too many entries in all coarsens the grid until they fit.
    std::vector<uint32_t> counts;
    // Ends at the latest with a single cell, where each triangle has at most one entry.
    for (;;) {
        for (int i = 0; i < 3; ++i) cellSize_[i] = (extent[i] + 2 * pad_) / cells_[i];
        uint64_t entries = CountPerCell(counts);
        if (entries <= std::max<uint64_t>(kMaxEntries, triangles_.size())) break;
        HalveFinestAxis(cells_);
    }
    // Running sums: counts 2, 0, 3 give starts 0, 2, 2, 5. Cell c owns the entries from its start
    // up to the next one, so an empty cell needs no special case.
    cellStart_.assign(counts.size() + 1, 0);
    for (size_t c = 0; c < counts.size(); ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
    cellTriangles_.resize(cellStart_.back());
    // Write positions move in a copy, leaving cellStart_ intact. The fill must see the same ranges
    // as the last count, or lists would run into each other.
    std::vector<uint32_t> cursor(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < triangles_.size(); ++i) {
        CellRange range;
        if (!CellsOfTriangle(i, &range)) continue;
        ForEachCell(range, [&](size_t cell) { cellTriangles_[cursor[cell]++] = i; });
    }
}

// Goes by the triangle's box, so a slanted one is also listed in cells it misses; the exact tests
// sort that out. The padding keeps rounding from leaving it out of a cell where a query looks.
bool CollisionGrid::CellsOfTriangle(uint32_t index, CellRange* range) const {
    const Triangle& t = triangles_[index];
    if (!geom::IsFinite(t)) return false;
    *range = CellsOfBox(BoxMin(t) - pad_, BoxMax(t) + pad_);
    return CountCells(*range) <= kMaxCellsPerTriangle;
}

uint64_t CollisionGrid::CountPerCell(std::vector<uint32_t>& counts) {
    counts.assign(static_cast<size_t>(cells_[0]) * cells_[1] * cells_[2], 0);
    // Rebuilt in each round: on a coarser grid a triangle may span few enough cells to return to
    // the lists.
    large_.clear();
    uint64_t entries = 0;
    for (uint32_t i = 0; i < triangles_.size(); ++i) {
        CellRange range;
        if (CellsOfTriangle(i, &range)) {
            ForEachCell(range, [&](size_t cell) { ++counts[cell]; });
            entries += CountCells(range);
        } else if (geom::IsFinite(triangles_[i])) {
            large_.push_back(i);
        }
    }
    return entries;
}

bool CollisionGrid::HasTriangles(const std::vector<Triangle>& triangles) const {
    return triangles.size() == triangles_.size() &&
           (triangles.empty() ||
            std::memcmp(triangles.data(), triangles_.data(), triangles.size() * sizeof(Triangle)) == 0);
}

// Coordinates outside the grid map to the edge cells. With origin 0, cell size 2 and 4 cells, 5
// gives cell 2 and 9 gives cell 3.
int CollisionGrid::CellIndex(int axis, double coordinate) const {
    double cell = std::floor((coordinate - origin_[axis]) / cellSize_[axis]);
    // Clamped in double: NaN and out-of-range values must not reach the int conversion.
    if (!(cell > 0)) return 0;
    if (cell >= cells_[axis] - 1) return cells_[axis] - 1;
    return static_cast<int>(cell);
}

CollisionGrid::CellRange CollisionGrid::CellsOfBox(const glm::dvec3& lo,
                                                   const glm::dvec3& hi) const {
    CellRange range;
    for (int i = 0; i < 3; ++i) {
        range.lo[i] = CellIndex(i, lo[i]);
        range.hi[i] = CellIndex(i, hi[i]);
    }
    return range;
}

int64_t CollisionGrid::CountCells(const CellRange& range) const {
    int64_t n = 1;
    for (int i = 0; i < 3; ++i) n *= range.hi[i] - range.lo[i] + 1;
    return n;
}

// x runs fastest, then y, then z: with 4 x 3 cells per layer, (1, 2, 1) is (1 * 3 + 2) * 4 + 1 =
// 21.
size_t CollisionGrid::CellOffset(int x, int y, int z) const {
    return (static_cast<size_t>(z) * cells_[1] + y) * cells_[0] + x;
}

bool CollisionGrid::OverlapsBounds(const glm::dvec3& lo, const glm::dvec3& hi) const {
    for (int i = 0; i < 3; ++i) {
        double end = origin_[i] + cellSize_[i] * cells_[i];
        if (!(lo[i] <= end && hi[i] >= origin_[i])) return false;
    }
    return true;
}

std::vector<uint32_t> CollisionGrid::SphereCandidates(const glm::dvec3& c, double r) const {
    CellRange range = CellsOfBox(c - r, c + r);
    // Counts a triangle once per cell that lists it, so this is an upper bound on the candidates.
    size_t listed = 0;
    ForEachCell(range, [&](size_t cell) { listed += cellStart_[cell + 1] - cellStart_[cell]; });
    std::vector<uint32_t> candidates;
    if (listed + large_.size() >= triangles_.size()) {
        // A sphere over most of the model: every triangle once beats sorting the lists.
        candidates.resize(triangles_.size());
        for (uint32_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
        return candidates;
    }
    candidates.reserve(listed + large_.size());
    candidates.insert(candidates.end(), large_.begin(), large_.end());
    ForEachCell(range, [&](size_t cell) {
        candidates.insert(candidates.end(), cellTriangles_.begin() + cellStart_[cell],
                          cellTriangles_.begin() + cellStart_[cell + 1]);
    });
    // A triangle can come from several cells; sorting brings its copies together for unique and
    // gives QuerySphere its ascending order.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

std::vector<uint32_t> CollisionGrid::QuerySphere(Vec3 center, float radius) const {
    std::vector<uint32_t> hits;
    if (cells_[0] == 0 || !geom::IsFinite(center) || std::isnan(radius)) return hits;
    glm::dvec3 c = geom::ToDouble(center);
    // A negative radius counts as its magnitude; otherwise the box c - r to c + r would be inside
    // out.
    double r = std::abs(static_cast<double>(radius));
    if (!OverlapsBounds(c - r, c + r)) return hits;
    double r2 = r * r;
    for (uint32_t i : SphereCandidates(c, r))
        if (geom::TouchesSphere(c, r2, triangles_[i])) hits.push_back(i);
    return hits;
}

bool CollisionGrid::ClipToBounds(const glm::dvec3& start, const glm::dvec3& dir, double* enter,
                                 double* leave) const {
    for (int i = 0; i < 3; ++i) {
        double lo = origin_[i], hi = origin_[i] + cellSize_[i] * cells_[i];
        // A segment parallel to these faces never crosses them, and dividing by zero could give
        // NaN.
        if (dir[i] == 0) {
            if (start[i] < lo || start[i] > hi) return false;
            continue;
        }
        // Bounds 0 to 10, start -5 and dir 20 give 0.25 and 0.75; a negative dir gives them in
        // reverse, hence the swap.
        double s0 = (lo - start[i]) / dir[i], s1 = (hi - start[i]) / dir[i];
        if (s0 > s1) std::swap(s0, s1);
        *enter = std::max(*enter, s0);
        *leave = std::min(*leave, s1);
    }
    return *enter <= *leave;
}

// The tie rule keeps the result independent of the order in which cells and large_ offer
// triangles, for instance on an edge two of them share.
void CollisionGrid::TestSegment(const glm::dvec3& start, const glm::dvec3& dir, uint32_t index,
                                Nearest* nearest) const {
    double s;
    if (!geom::IntersectSegmentTriangle(start, dir, triangles_[index], &s)) return;
    if (!nearest->found || s < nearest->s || (s == nearest->s && index < nearest->index))
        *nearest = {true, s, index};
}

// A 3D DDA: visits the cells the segment passes through in order from `enter`, and stops
// once the nearest crossing found lies before the cell being left.
void CollisionGrid::WalkCells(const glm::dvec3& start, const glm::dvec3& dir, double enter,
                              double leave, Nearest* nearest) const {
    glm::dvec3 first = start + dir * enter;
    int cell[3], step[3];
    double next[3], delta[3]; // segment parameter of the next boundary, and between boundaries
    for (int i = 0; i < 3; ++i) {
        cell[i] = CellIndex(i, first[i]);
        step[i] = dir[i] > 0 ? 1 : (dir[i] < 0 ? -1 : 0);
        if (step[i] == 0) {
            next[i] = delta[i] = std::numeric_limits<double>::infinity();
            continue;
        }
        // The face ahead: the upper one when moving up the axis, the lower one when moving down.
        double boundary = origin_[i] + cellSize_[i] * (cell[i] + (step[i] > 0 ? 1 : 0));
        // Measured from start, not from the entry point, so it compares directly with leave and
        // nearest->s. With cells of 2 from 0, start 1 and dir 8, next is 0.125 and delta 0.25.
        next[i] = (boundary - start[i]) / dir[i];
        delta[i] = cellSize_[i] / std::abs(dir[i]);
    }
    // No axis ever turns back, so the sum of the cell counts bounds the walk.
    for (int guard = cells_[0] + cells_[1] + cells_[2] + 3; guard > 0; --guard) {
        size_t offset = CellOffset(cell[0], cell[1], cell[2]);
        for (uint32_t k = cellStart_[offset]; k < cellStart_[offset + 1]; ++k)
            TestSegment(start, dir, cellTriangles_[k], nearest);
        int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        double exit = next[axis];
        // A triangle listed here may be crossed only in a later cell, with a nearer one in
        // between, so a hit past this cell's exit doesn't end the walk.
        if ((nearest->found && nearest->s <= exit) || exit > leave) return;
        cell[axis] += step[axis];
        if (cell[axis] < 0 || cell[axis] >= cells_[axis]) return;
        next[axis] += delta[axis];
    }
}

SegmentHit CollisionGrid::QuerySegment(Vec3 a, Vec3 b) const {
    SegmentHit result;
    if (cells_[0] == 0 || !geom::IsFinite(a) || !geom::IsFinite(b)) return result;
    glm::dvec3 start = geom::ToDouble(a);
    glm::dvec3 dir = geom::ToDouble(b) - start;
    if (glm::dot(dir, dir) <= kMinSegmentLength2) return result;
    double enter = 0, leave = 1;
    if (!ClipToBounds(start, dir, &enter, &leave)) return result;

    Nearest nearest;
    // Tested first, so that a hit among them can already cut the walk short.
    for (uint32_t i : large_) TestSegment(start, dir, i, &nearest);
    WalkCells(start, dir, enter, leave, &nearest);
    if (nearest.found) {
        result.hit = true;
        result.point = geom::ToFloat(start + dir * nearest.s);
        result.triangle = triangles_[nearest.index];
    }
    return result;
}

} // namespace kit
