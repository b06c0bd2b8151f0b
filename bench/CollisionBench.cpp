// Collision on a 20,000-triangle model laid out like a long level: rebuilding it (moved, not
// changed, placed where it stands as the game does every frame) and the queries the
// characters make every frame (a body sphere, a floor probe, a sight line).
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "../tests/kit/ModelFixture.h"
#include "kit/Collision.h"
#include "kit/Handle.h"
#include "kit/Model.h"

namespace {

using kit::Vec3;

constexpr int kTriangles = 20000;

Vec3 Place(std::mt19937& random) {
    std::uniform_real_distribution<float> x(0, 800), y(0, 40), z(-50, 50);
    return {x(random), y(random), z(random)};
}

std::vector<Vec3> Places(int count) {
    std::mt19937 random(11);
    std::vector<Vec3> places;
    for (int i = 0; i < count; ++i) places.push_back(Place(random));
    return places;
}

// Small triangles scattered through an 800 x 40 x 100 box, as furniture and walls would be,
// as one mesh of a loaded model with its collision built.
class LevelModel : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> near(-2, 2);
        std::vector<glm::vec3> positions;
        std::vector<uint16_t> indices;
        for (int i = 0; i < kTriangles * 3; ++i) {
            if (i % 3 == 0) {
                Vec3 p = Place(random);
                positions.push_back({p.x, p.y, p.z});
            } else {
                glm::vec3 offset(near(random), near(random), near(random));
                positions.push_back(positions[size_t(i - i % 3)] + offset);
            }
            indices.push_back(static_cast<uint16_t>(i));
        }
        modeltest::Gltf gltf;
        gltf.Mesh(gltf.Node("Level"), positions, indices);
        model = modeltest::Load(gltf);
        kit::BuildCollision(model, 32, 8, 32);
    }
    void TearDown(const benchmark::State&) override { kit::UnloadHandle(model); }

    int model = -1;
    std::vector<Vec3> places = Places(1024);
};

// The model moves every time: a full rebuild.
BENCHMARK_DEFINE_F(LevelModel, RebuildMoved)(benchmark::State& state) {
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1.0f : 0.0f;
        kit::SetModelPosition(model, {x, 0, 0});
        benchmark::DoNotOptimize(kit::BuildCollision(model, 32, 8, 32));
    }
}
BENCHMARK_REGISTER_F(LevelModel, RebuildMoved)->Unit(benchmark::kMillisecond);

// Nothing changed since the last build.
BENCHMARK_F(LevelModel, RebuildUnchanged)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kit::BuildCollision(model, 32, 8, 32));
}

// The model placed where it already stands, then rebuilt.
BENCHMARK_DEFINE_F(LevelModel, RebuildPlacedInPlace)(benchmark::State& state) {
    for (auto _ : state) {
        kit::SetModelPosition(model, {0, 0, 0});
        benchmark::DoNotOptimize(kit::BuildCollision(model, 32, 8, 32));
    }
}
BENCHMARK_REGISTER_F(LevelModel, RebuildPlacedInPlace)->Unit(benchmark::kMillisecond);

// The body sphere of radius 3.
BENCHMARK_F(LevelModel, SphereQuery)(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        kit::SphereHits hits; // fresh each time, as the game asks
        kit::QuerySphere(model, places[i++ & 1023], 3, &hits);
        benchmark::DoNotOptimize(hits);
    }
}

// The floor probe: from 2 above to 3 below the feet.
BENCHMARK_F(LevelModel, SegmentQueryFloorProbe)(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        Vec3 p = places[i++ & 1023];
        kit::SegmentHit hit;
        kit::QuerySegment(model, {p.x, p.y + 2, p.z}, {p.x, p.y - 3, p.z}, &hit);
        benchmark::DoNotOptimize(hit);
    }
}

// A sight line between two places anywhere in the level.
BENCHMARK_F(LevelModel, SegmentQuerySightLine)(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        Vec3 a = places[i++ & 1023], b = places[i++ & 1023];
        kit::SegmentHit hit;
        kit::QuerySegment(model, a, b, &hit);
        benchmark::DoNotOptimize(hit);
    }
}

} // namespace
