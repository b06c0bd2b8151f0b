// The collision grid on raw triangles: answers worked out by hand on one triangle or a small
// stack of them, and the grid checked against testing every triangle on random soups.
#include <cmath>
#include <limits>
#include <random>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "CollisionGrid.h"
#include "Geometry.h"
#include "kit/Collision.h"

namespace {

using kit::CollisionGrid;
using kit::SegmentHit;
using kit::Triangle;
using kit::Vec3;

// NaN makes every ordered comparison false, so a bounds or distance check can accept or reject it
// depending on which way it is written. The cases using it pin the answer down to "no hit".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The list is taken by value and moved into `Build`, so a caller passing its own vector keeps it
// for comparison. Query answers are indices into that list, in the order given here.
CollisionGrid MakeGrid(std::vector<Triangle> triangles, int nx = 32, int ny = 8, int nz = 32) {
    CollisionGrid grid;
    grid.Build(std::move(triangles), nx, ny, nz);
    return grid;
}

// Compares exactly and corner by corner: the same triangle listed from another corner counts as
// different, and a NaN corner never equals itself.
bool SameTriangle(const Triangle& a, const Triangle& b) {
    for (int i = 0; i < 3; ++i)
        if (a.p[i].x != b.p[i].x || a.p[i].y != b.p[i].y || a.p[i].z != b.p[i].z) return false;
    return true;
}

// A right triangle lying in the floor plane y = 0.
const Triangle kFloor{{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}};

TEST(CollisionSphere, TouchingCountsAndJustMissingDoesNot) {
    struct Case {
        const char* name;
        Vec3 center;
        float radius;
        bool touches;
    };
    // The largest floats below 2 and 5. A "just missing" sphere is thus one representable step
    // smaller than its touching twin, leaving no room for a tolerance in the code under test.
    const float below2 = std::nextafter(2.0f, 0.0f), below5 = std::nextafter(5.0f, 0.0f);
    // The distances come out whole. From (-3, 0, -4) the nearest point is the corner at the
    // origin, sqrt(9 + 16) = 5 away. From (2, 3, -4) it is (2, 0, 0) on the edge z = 0, again
    // sqrt(9 + 16) = 5 away. Contact at exactly the radius must count.
    const Case cases[] = {
        {"above the face, touching", {1, 2, 1}, 2, true},
        {"above the face, just missing", {1, 2, 1}, below2, false},
        {"beside a corner, touching", {-3, 0, -4}, 5, true},
        {"beside a corner, just missing", {-3, 0, -4}, below5, false},
        {"beside an edge, touching", {2, 3, -4}, 5, true},
        {"beside an edge, just missing", {2, 3, -4}, below5, false},
        {"below the face (other side)", {1, -2, 1}, 2, true},
        {"containing the whole triangle", {1, 0, 1}, 10, true},
        {"radius 0 on the face", {1, 0, 1}, 0, true},
        {"NaN centre", {kNaN, 0, 0}, 1, false},
        {"NaN radius", {1, 0, 1}, kNaN, false},
    };
    CollisionGrid grid = MakeGrid({kFloor});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same case goes to the bare triangle test and to the grid, so a failure in the second
        // line alone points at the grid's cell lookup and not at the distance calculation.
        EXPECT_EQ(kit::TestSphereTriangle(c.center, c.radius, kFloor), c.touches);
        EXPECT_EQ(grid.QuerySphere(c.center, c.radius).size(), c.touches ? 1u : 0u);
    }
}

TEST(CollisionSphere, SpheresTouchWhenCentresAreTheRadiiSumApart) {
    struct Case {
        Vec3 c1;
        float r1;
        Vec3 c2;
        float r2;
        bool touch;
    };
    // Contact at exactly the sum of the radii counts: 138 - 120 = 18 = 15 + 3, and sqrt(16 + 9) =
    // 5 = 3 + 2. The second case moves one centre up by a single float step, which is already a
    // miss.
    const Case cases[] = {
        {{120, 5, 25}, 15, {138, 5, 25}, 3, true},                             // exactly 18 apart
        {{120, 5, 25}, 15, {std::nextafter(138.0f, 200.0f), 5, 25}, 3, false}, // just beyond
        {{0, 0, 0}, 3, {0, 4, 3}, 2, true},                                    // 5 apart, diagonal
        {{0, 0, 0}, 10, {1, 1, 1}, 1, true},                                   // one inside the other
        {{0, 0, 0}, 0, {0, 0, 0}, 0, true},                                    // two points, same place
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::TestSphereSphere(c.c1, c.r1, c.c2, c.r2), c.touch);
        // Swapping the two spheres must not change the answer.
        EXPECT_EQ(kit::TestSphereSphere(c.c2, c.r2, c.c1, c.r1), c.touch);
    }
}

// Floors at heights 1, 5 and 3 (listed out of order) over the square -10..10, each in two
// triangles, so segments through a shared diagonal are covered as well.
std::vector<Triangle> Stack() {
    std::vector<Triangle> floors;
    // The order fixes the indices that the sphere tests expect: height 1 gives triangles 0 and 1,
    // height 5 gives 2 and 3, height 3 gives 4 and 5. Since height and index disagree, an answer
    // sorted by height or by first cell found would show up.
    for (float y : {1.0f, 5.0f, 3.0f}) {
        // This half covers x >= z and the next one z >= x; both include the diagonal x = z.
        floors.push_back({{{-10, y, -10}, {10, y, -10}, {10, y, 10}}});
        floors.push_back({{{-10, y, -10}, {10, y, 10}, {-10, y, 10}}});
    }
    return floors;
}

TEST(CollisionSegment, ReportsTheHitNearestTheStart) {
    struct Case {
        const char* name;
        Vec3 a, b;
        bool hit;
        Vec3 point;
    };
    // Most segments run at x = -2, z = -6, well off the diagonal, so one triangle per floor is
    // crossed. The slanted one falls from 9 to 1 and meets height 5 halfway, where x has gone from
    // -4 to -2. The two tiny ones lie on either side of a squared length of 1e-11: 2e-6 squared is
    // 4e-12, 4e-6 squared is 1.6e-11.
    const Case cases[] = {
        {"down from above: the top floor", {-2, 10, -6}, {-2, -10, -6}, true, {-2, 5, -6}},
        {"up from below: the bottom floor", {-2, -10, -6}, {-2, 10, -6}, true, {-2, 1, -6}},
        {"starting between floors", {-2, 4, -6}, {-2, 0, -6}, true, {-2, 3, -6}},
        {"ending exactly on a floor", {-2, 7, -6}, {-2, 5, -6}, true, {-2, 5, -6}},
        {"starting exactly on a floor", {-2, 5, -6}, {-2, 7, -6}, true, {-2, 5, -6}},
        {"slanted", {-4, 9, -6}, {0, 1, -6}, true, {-2, 5, -6}},
        {"through the shared diagonal", {3, 6, 3}, {3, 4, 3}, true, {3, 5, 3}},
        {"through a shared corner", {10, 6, 10}, {10, 4, 10}, true, {10, 5, 10}},
        {"stopping short of the top floor", {-2, 10, -6}, {-2, 6, -6}, false, {}},
        {"beside the floors", {11, 10, 0}, {11, -10, 0}, false, {}},
        {"lying in a floor's plane", {-5, 3, 0}, {5, 3, 0}, false, {}},
        {"too short (squared length 4e-12)", {-2, 1.000001f, -6}, {-2, 0.999999f, -6}, false, {}},
        {"just long enough (about 1.6e-11)", {-2, 1.000002f, -6}, {-2, 0.999998f, -6}, true,
         {-2, 1, -6}},
        {"zero length on a floor", {-2, 5, -6}, {-2, 5, -6}, false, {}},
        {"NaN end", {-2, 10, -6}, {kNaN, -10, -6}, false, {}},
        {"infinite end", {-2, 10, -6}, {-2, -kInf, -6}, false, {}},
    };
    // The answers may not depend on the cell counts. With 1 x 1 x 1 everything shares one cell, so
    // a case failing only on the finer grids points at the way cells are visited.
    for (auto [nx, ny, nz] : {std::tuple{4, 4, 4}, std::tuple{1, 1, 1}, std::tuple{32, 8, 32}}) {
        CollisionGrid grid = MakeGrid(Stack(), nx, ny, nz);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", grid " << nx << "x" << ny << "x" << nz);
            SegmentHit hit = grid.QuerySegment(c.a, c.b);
            // A wrong hit flag ends the test here, because the point and triangle below mean
            // nothing without a hit.
            ASSERT_EQ(hit.hit, c.hit);
            if (!c.hit) continue;
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-5);
            EXPECT_NEAR(hit.point.y, c.point.y, 1e-5);
            EXPECT_NEAR(hit.point.z, c.point.z, 1e-5);
            // A floor has one height at all its corners, so any corner's y names the floor. It is
            // copied from the input rather than calculated, hence the exact comparison where the
            // point gets a tolerance.
            EXPECT_EQ(hit.triangle.p[0].y, c.point.y); // the triangle holding the point
        }
    }
}

TEST(CollisionSegment, DegenerateTrianglesAreFoundBySpheresButNeverHit) {
    struct Case {
        const char* name;
        Triangle triangle;
        Vec3 side;    // a unit sphere here just touches the triangle
        Vec3 through; // a segment from `side` through this point crosses where it lies
    };
    // In the sliver case the probe really passes through the interior: at x = 33 the two long
    // edges lie at y = 0.5e-7 and 0.75e-7, and the segment runs between them at 0.6e-7. It must
    // miss because the triangle is too thin to count as a face, not because the aim is off.
    const Case cases[] = {
        {"three corners on a line", {{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}}, {1, 1, 0}, {1, 0, 0}},
        {"three corners in one point", {{{10, 0, 0}, {10, 0, 0}, {10, 0, 0}}}, {10, 1, 0},
         {10, 0, 0}},
        {"two corners in one point", {{{20, 0, 0}, {20, 0, 0}, {24, 0, 0}}}, {22, 1, 0},
         {22, 0, 0}},
        // A line whose last corner rounding nudged 1e-7 off it: still a line, not a face.
        {"a sliver below float noise", {{{30, 0, 0}, {32, 0, 0}, {34, 1e-7f, 0}}},
         {33, 0.6e-7f, 1}, {33, 0.6e-7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionGrid grid = MakeGrid({c.triangle});
        EXPECT_EQ(grid.QuerySphere(c.side, 1), std::vector<uint32_t>{0});
        // One float step below radius 1 already finds nothing, so the sphere above touches at
        // exactly its radius.
        EXPECT_TRUE(grid.QuerySphere(c.side, std::nextafter(1.0f, 0.0f)).empty());
        // Mirrors `side` through `through`, which puts the crossing at the middle of the segment.
        // For the first case, side (1, 1, 0) and through (1, 0, 0) give (1, -1, 0).
        Vec3 beyond{2 * c.through.x - c.side.x, 2 * c.through.y - c.side.y,
                    2 * c.through.z - c.side.z};
        EXPECT_FALSE(grid.QuerySegment(c.side, beyond).hit);
    }
}

TEST(CollisionSphere, ListsEachTouchingTriangleOnceInListOrder) {
    // Big triangles span many cells; the sphere reaches all six, in several cells each.
    CollisionGrid grid = MakeGrid(Stack(), 8, 8, 8);
    // Reaches from height 1 to height 5, touching the outer floors exactly, and sits above the
    // diagonal, so both halves of all three floors count.
    EXPECT_EQ(grid.QuerySphere({0, 3, 0}, 2), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // Reaches heights 3 to 5 only, leaving out triangles 0 and 1 of the floor at height 1.
    EXPECT_EQ(grid.QuerySphere({0, 4, 0}, 1), (std::vector<uint32_t>{2, 3, 4, 5}));
    // Touches heights 1 and 3. The centre has z = 5 and x = -5, about 7 units from the diagonal,
    // so only the z >= x halves, 1 and 5, are reached.
    EXPECT_EQ(grid.QuerySphere({-5, 2, 5}, 1), (std::vector<uint32_t>{1, 5}));
}

TEST(CollisionGrid, SurvivesHostileInput) {
    const Triangle nanCorner{{{kNaN, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
    const Triangle infCorner{{{-kInf, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
    const Triangle far{{{1e30f, 0, 0}, {-1e30f, 0, 1e30f}, {0, 1e30f, -1e30f}}};
    struct Case {
        const char* name;
        std::vector<Triangle> triangles;
        int nx, ny, nz;
        std::vector<uint32_t> sphereHits; // sphere at (0.25, 1, 0.25), radius 1
        bool segmentHit;                  // straight down through (0.25, 0, 0.25)
    };
    // Unusable triangles must drop out without renumbering the rest: after the NaN and infinite
    // ones the floor is still index 2. The single point lies exactly 1 below the sphere's centre,
    // so the sphere touches it while the segment through it hits no face. Three counts of 2^30
    // multiply to 2^90, past any 64-bit integer, and must still yield ordinary answers.
    const Case cases[] = {
        {"no triangles", {}, 32, 8, 32, {}, false},
        {"NaN and infinite corners", {nanCorner, infCorner, kFloor}, 32, 8, 32, {2}, true},
        {"only a NaN triangle", {nanCorner}, 32, 8, 32, {}, false},
        {"a triangle spanning 1e30", {far, kFloor}, 32, 8, 32, {1}, true},
        {"a single point (zero-size bounds)", {{{{0.25f, 0, 0.25f}, {0.25f, 0, 0.25f},
                                               {0.25f, 0, 0.25f}}}}, 32, 8, 32, {0}, false},
        {"absurd cell counts", {kFloor, far}, 1 << 30, 1 << 30, 1 << 30, {0}, true},
        {"zero and negative cell counts", {kFloor}, 0, -5, 0, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionGrid grid = MakeGrid(c.triangles, c.nx, c.ny, c.nz);
        EXPECT_EQ(grid.QuerySphere({0.25f, 1, 0.25f}, 1), c.sphereHits);
        EXPECT_EQ(grid.QuerySegment({0.25f, 1, 0.25f}, {0.25f, -1, 0.25f}).hit, c.segmentHit);
        // An infinite centre has no cell to start from; the query has to come back empty, whatever
        // the grid holds.
        EXPECT_TRUE(grid.QuerySphere({kInf, 0, 0}, 1).empty());
    }
}

// ----- the grid against testing every triangle -------------------------------------------

std::vector<uint32_t> EveryTouching(const std::vector<Triangle>& triangles, Vec3 c, float r) {
    std::vector<uint32_t> hits;
    // Walking the list in order gives ascending indices, the same order `QuerySphere` promises, so
    // the two vectors can be compared directly without sorting.
    for (uint32_t i = 0; i < triangles.size(); ++i)
        if (kit::TestSphereTriangle(c, r, triangles[i])) hits.push_back(i);
    return hits;
}

SegmentHit FirstCrossed(const std::vector<Triangle>& triangles, Vec3 a, Vec3 b) {
    SegmentHit result;
    glm::dvec3 start = kit::geom::ToDouble(a), dir = kit::geom::ToDouble(b) - start;
    // The same cut-off for short segments that the hand-worked cases bracket. Should the grid's
    // limit change, this one has to follow, or the two will disagree on tiny segments.
    if (glm::dot(dir, dir) <= 1e-11) return result;
    // Positions are fractions of the segment, 0 at the start and 1 at the end, so 2 lies beyond
    // any real hit.
    double best = 2;
    for (const Triangle& t : triangles) {
        double s;
        // The strict comparison keeps the earlier triangle when two are crossed at the same place,
        // as on a shared edge. The tests compare the reported triangle exactly, so the grid must
        // settle ties the same way.
        if (kit::geom::IntersectSegmentTriangle(start, dir, t, &s) && s < best) {
            best = s;
            result.hit = true;
            result.triangle = t;
        }
    }
    // Worked out in double and rounded to float once, at the end. The random test compares points
    // with no tolerance, so the grid has to calculate them by the same steps.
    if (result.hit) result.point = kit::geom::ToFloat(start + dir * best);
    return result;
}

struct Soup {
    std::vector<Triangle> triangles;
    std::vector<std::pair<Vec3, float>> spheres;
    std::vector<std::pair<Vec3, Vec3>> segments;
};

// Mostly small triangles, some spanning the whole soup, some degenerate; spheres and
// segments reaching past the soup's bounds, a third of the segments vertical.
Soup MakeSoup(unsigned seed, bool flat) {
    // A fixed seed repeats the same soup from run to run, so a failing seed can be run again.
    // Adding, dropping or reordering a draw below changes everything drawn after it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-50, 50), wide(-70, 70), near(-5, 5), unit(0, 1);
    // Braces evaluate their elements left to right, so x, y and z are drawn in a fixed order. A
    // flat soup draws nothing for y.
    auto point = [&](auto& dist) { return Vec3{dist(random), flat ? 0.0f : dist(random), dist(random)}; };
    // Moves each coordinate by at most 5 times `scale`: up to 5 for the small triangles, up to 60
    // for the wide ones.
    auto offset = [&](Vec3 p, float scale) {
        return Vec3{p.x + near(random) * scale, flat ? 0.0f : p.y + near(random) * scale,
                    p.z + near(random) * scale};
    };
    Soup soup;
    for (int i = 0; i < 400; ++i) {
        Vec3 p = point(place);
        // One draw picks the kind: of 400 triangles about 20 are wide, about 20 are degenerate and
        // the rest are small.
        float kind = unit(random);
        if (kind < 0.05f) {
            soup.triangles.push_back({{p, offset(p, 12), offset(p, 12)}});
        } else if (kind < 0.10f) {
            // Corners at p, p + d and p + 2d lie on one line, apart from rounding.
            Vec3 d = offset({0, 0, 0}, 1);
            soup.triangles.push_back({{p, {p.x + d.x, p.y + d.y, p.z + d.z},
                                       {p.x + 2 * d.x, p.y + 2 * d.y, p.z + 2 * d.z}}});
        } else {
            soup.triangles.push_back({{p, offset(p, 1), offset(p, 1)}});
        }
    }
    for (int i = 0; i < 300; ++i) soup.spheres.push_back({point(wide), unit(random) * 15});
    for (int i = 0; i < 300; ++i) {
        Vec3 a = point(wide), b = point(wide);
        // Vertical segments keep x and z and change only y. In a flat soup a.y is 0, so b.y
        // becomes -1 and the segment starts exactly in the plane of the triangles.
        if (i % 3 == 0) b = {a.x, flat ? -a.y - 1 : b.y, a.z};
        // Without this both ends of a flat soup's segments would have y = 0 and run within the
        // plane, which never counts as a hit. Now they start 1 to 6 above it and end 1 to 6 below.
        if (flat && i % 3 != 0) a.y = 1 + unit(random) * 5, b.y = -1 - unit(random) * 5;
        soup.segments.push_back({a, b});
    }
    return soup;
}

TEST(CollisionGrid, AnswersAsTestingEveryTriangle) {
    struct Case {
        unsigned seed;
        int nx, ny, nz;
        bool flat;
    };
    // The grids run from a single cell to far more cells than the 400 triangles need. The flat
    // soups have bounds of zero height, a size that a cell calculation could end up dividing by.
    const Case cases[] = {
        {1, 32, 8, 32, false}, {2, 1, 1, 1, false},    {3, 7, 3, 5, false},
        {4, 64, 64, 64, false}, {5, 32, 8, 32, true},  {6, 200, 1, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        Soup soup = MakeSoup(c.seed, c.flat);
        CollisionGrid grid = MakeGrid(soup.triangles, c.nx, c.ny, c.nz);
        size_t sphereHits = 0, segmentHits = 0;
        for (auto [center, radius] : soup.spheres) {
            std::vector<uint32_t> expected = EveryTouching(soup.triangles, center, radius);
            ASSERT_EQ(grid.QuerySphere(center, radius), expected);
            // Counts the spheres that touch something, not the triangles touched.
            sphereHits += !expected.empty();
        }
        for (auto [a, b] : soup.segments) {
            SegmentHit expected = FirstCrossed(soup.triangles, a, b), got = grid.QuerySegment(a, b);
            ASSERT_EQ(got.hit, expected.hit);
            segmentHits += got.hit;
            if (!got.hit) continue;
            // Exact equality is meant here: both sides should reach the same float, not merely a
            // close one.
            EXPECT_EQ(got.point.x, expected.point.x);
            EXPECT_EQ(got.point.y, expected.point.y);
            EXPECT_EQ(got.point.z, expected.point.z);
            EXPECT_TRUE(SameTriangle(got.triangle, expected.triangle));
        }
        // The soup must exercise both outcomes to mean anything.
        EXPECT_GT(sphereHits, 30u);
        EXPECT_GT(segmentHits, 30u);
    }
}

TEST(CollisionGrid, ManyWideTrianglesCoarsenTheGridInsteadOfFillingMemory) {
    // 60,000 triangles, each over about 400 cells of a million-cell grid: some 24 million
    // entries if listed as asked.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(0, 93);
    std::vector<Triangle> wide;
    for (int i = 0; i < 60000; ++i) {
        // Corners stay below 99.5 on each axis, so a cell of the requested grid is about 1 unit
        // wide. A box 6.5 units wide then overlaps about 7.5 cells per axis, and 7.5 cubed is
        // roughly 420.
        Vec3 p{place(random), place(random), place(random)};
        wide.push_back({{p, {p.x + 6.5f, p.y + 6.5f, p.z}, {p.x, p.y + 6.5f, p.z + 6.5f}}});
    }
    CollisionGrid grid = MakeGrid(wide, 100, 100, 100);
    // 2^24 is 16,777,216, below the 24 million entries the requested grid would need, so this
    // passes only if the grid was made coarser.
    EXPECT_LE(grid.GetListedCount(), size_t{1} << 24);
    // Coarser cells must not change the answers. Few probes are enough, as each one also tests all
    // 60,000 triangles twice over.
    for (int i = 0; i < 20; ++i) {
        Vec3 a{place(random), place(random), place(random)}, b{place(random), place(random), place(random)};
        ASSERT_EQ(grid.QuerySphere(a, 2), EveryTouching(wide, a, 2));
        SegmentHit got = grid.QuerySegment(a, b), expected = FirstCrossed(wide, a, b);
        ASSERT_EQ(got.hit, expected.hit);
        EXPECT_TRUE(SameTriangle(got.triangle, expected.triangle));
    }
}

} // namespace
