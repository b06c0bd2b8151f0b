// Collision on a 20,000-triangle soup laid out like a long level: building the grid, and the
// two queries the characters make every frame (a body sphere, a floor probe, a sight line).
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "CollisionGrid.h"

namespace {

using kit::Triangle;
using kit::Vec3;

constexpr int kTriangles = 20000;

// Small triangles scattered through an 800 x 40 x 100 box, as furniture and walls would be.
std::vector<Triangle> LevelSoup() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 800), y(0, 40), z(-50, 50), near(-2, 2);
    std::vector<Triangle> soup;
    soup.reserve(kTriangles);
    for (int i = 0; i < kTriangles; ++i) {
        Vec3 p{x(random), y(random), z(random)};
        soup.push_back({{p,
                         {p.x + near(random), p.y + near(random), p.z + near(random)},
                         {p.x + near(random), p.y + near(random), p.z + near(random)}}});
    }
    return soup;
}

std::vector<Vec3> Places(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, 800), y(0, 40), z(-50, 50);
    std::vector<Vec3> places;
    for (int i = 0; i < count; ++i) places.push_back({x(random), y(random), z(random)});
    return places;
}

const kit::CollisionGrid& BuiltGrid() {
    static kit::CollisionGrid grid = [] {
        kit::CollisionGrid g;
        g.Build(LevelSoup(), 32, 8, 32);
        return g;
    }();
    return grid;
}

void BM_GridBuild(benchmark::State& state) {
    std::vector<Triangle> soup = LevelSoup();
    kit::CollisionGrid grid;
    for (auto _ : state) {
        grid.Build(soup, 32, 8, 32);
        benchmark::DoNotOptimize(grid.GetTriangleCount());
    }
}
BENCHMARK(BM_GridBuild)->Unit(benchmark::kMillisecond);

void BM_GridSphereQuery(benchmark::State& state) {
    const kit::CollisionGrid& grid = BuiltGrid();
    std::vector<Vec3> places = Places(1024);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(grid.QuerySphere(places[i++ & 1023], 3));
}
BENCHMARK(BM_GridSphereQuery);

// The floor probe: from 2 above to 3 below the feet.
void BM_GridSegmentQueryShort(benchmark::State& state) {
    const kit::CollisionGrid& grid = BuiltGrid();
    std::vector<Vec3> places = Places(1024);
    size_t i = 0;
    for (auto _ : state) {
        Vec3 p = places[i++ & 1023];
        benchmark::DoNotOptimize(grid.QuerySegment({p.x, p.y + 2, p.z}, {p.x, p.y - 3, p.z}));
    }
}
BENCHMARK(BM_GridSegmentQueryShort);

// A sight line across a good part of the level.
void BM_GridSegmentQueryLong(benchmark::State& state) {
    const kit::CollisionGrid& grid = BuiltGrid();
    std::vector<Vec3> places = Places(1024);
    size_t i = 0;
    for (auto _ : state) {
        Vec3 a = places[i++ & 1023], b = places[i++ & 1023];
        benchmark::DoNotOptimize(grid.QuerySegment(a, b));
    }
}
BENCHMARK(BM_GridSegmentQueryLong);

} // namespace
