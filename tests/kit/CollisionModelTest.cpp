// Collision through real models: built from the model's triangles in its current placement
// and pose, seen by queries only after a rebuild, and gone with the model.
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "kit/Collision.h"
#include "kit/Handle.h"
#include "kit/Model.h"

namespace {

using kit::Vec3;
using modeltest::Gltf;

// A 10 x 10 floor at local y = 0, as two triangles sharing the diagonal x = z.
int LoadFloor() {
    Gltf gltf;
    gltf.Mesh(gltf.Node("Floor"), {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
              {0, 1, 2, 0, 2, 3});
    return modeltest::Load(gltf);
}

// The floor probe of a character standing at (x, 0, z): from 2 above to 3 below the feet.
kit::SegmentHit Probe(int model, float x, float z) {
    kit::SegmentHit hit;
    kit::QuerySegment(model, {x, 2, z}, {x, -3, z}, &hit);
    return hit;
}

kit::SegmentHit Crossing(int model, Vec3 a, Vec3 b) {
    kit::SegmentHit hit;
    kit::QuerySegment(model, a, b, &hit);
    return hit;
}

kit::SphereHits Touching(int model, Vec3 center, float radius) {
    kit::SphereHits hits;
    kit::QuerySphere(model, center, radius, &hits);
    return hits;
}

void ExpectPoint(Vec3 got, Vec3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST(CollisionModel, QueriesSeeANewPlacementOnlyAfterARebuild) {
    int floor = LoadFloor();
    ASSERT_NE(floor, -1);
    EXPECT_FALSE(Probe(floor, 1, 1).hit) << "no collision information before the first build";
    ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
    ExpectPoint(Probe(floor, 1, 1).point, {1, 0, 1});

    kit::SetModelPosition(floor, {100, 0, 0});
    EXPECT_TRUE(Probe(floor, 1, 1).hit);
    EXPECT_FALSE(Probe(floor, 101, 1).hit);
    ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
    EXPECT_FALSE(Probe(floor, 1, 1).hit);
    ExpectPoint(Probe(floor, 101, 1).point, {101, 0, 1});

    // A sphere on the diagonal touches both triangles, listed in model order, in world space.
    kit::SphereHits hits = Touching(floor, {101, 1, 1}, 1);
    ASSERT_EQ(hits.triangles.size(), 2u);
    ExpectPoint(hits.triangles[0].p[1], {105, 0, -5});
    ExpectPoint(hits.triangles[1].p[2], {95, 0, 5});
    kit::UnloadHandle(floor);
}

TEST(CollisionModel, RebuildWithNothingChangedGivesTheSameAnswers) {
    int floor = LoadFloor();
    kit::SetModelPosition(floor, {10, 0, 0});
    ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
    kit::SegmentHit before = Probe(floor, 12, 2);
    size_t touching = Touching(floor, {12, 1, 2}, 1).triangles.size();
    ASSERT_TRUE(before.hit);
    ASSERT_EQ(touching, 2u);

    // Nothing changed; placed where it stands; a different grid over the same triangles.
    for (auto change : {+[](int) {}, +[](int m) { kit::SetModelPosition(m, {10, 0, 0}); },
                        +[](int m) { kit::BuildCollision(m, 1, 1, 1); }}) {
        change(floor);
        ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
        kit::SegmentHit after = Probe(floor, 12, 2);
        ASSERT_TRUE(after.hit);
        ExpectPoint(after.point, before.point);
        EXPECT_EQ(Touching(floor, {12, 1, 2}, 1).triangles.size(), touching);
    }
    kit::UnloadHandle(floor);
}

TEST(CollisionModel, FollowsTheAnimatedPose) {
    // A door leaf 16 wide and 30 high in the local Y-Z plane, hinged at z = 0, swinging 90
    // degrees about the hinge in one second.
    Gltf gltf;
    int leaf = gltf.Node("Leaf");
    gltf.Mesh(leaf, {{0, 0, 0}, {0, 0, 16}, {0, 30, 16}, {0, 30, 0}}, {0, 1, 2, 0, 2, 3});
    glm::quat shut(1, 0, 0, 0), open = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    gltf.Channel("DoorOpen", leaf, "rotation", {0, 1}, {modeltest::Quat(shut), modeltest::Quat(open)});
    int door = modeltest::Load(gltf);
    ASSERT_NE(door, -1);
    int attach = kit::AttachAnim(door, 0, door, true);
    ASSERT_NE(attach, -1);
    const Vec3 outside{-5, 10, 8}, inside{5, 10, 8}; // walking through the doorway

    kit::SetAnimTime(door, attach, 0);
    ASSERT_EQ(kit::BuildCollision(door, 32, 8, 32), 0);
    ASSERT_TRUE(Crossing(door, outside, inside).hit);
    ExpectPoint(Crossing(door, outside, inside).point, {0, 10, 8});

    kit::SetAnimTime(door, attach, 30);
    ASSERT_EQ(kit::BuildCollision(door, 32, 8, 32), 0);
    EXPECT_FALSE(Crossing(door, outside, inside).hit);
    EXPECT_TRUE(Touching(door, {8, 10, 0}, 1).triangles.size() > 0) << "the leaf swung to +x";
    kit::UnloadHandle(door);
}

TEST(CollisionModel, BadHandlesAndReleasedModelsGiveNothing) {
    EXPECT_EQ(kit::BuildCollision(-1, 32, 8, 32), -1);
    kit::SphereHits hits;
    hits.triangles.resize(1);
    EXPECT_EQ(kit::QuerySphere(-1, {0, 0, 0}, 100, &hits), -1);
    EXPECT_TRUE(hits.triangles.empty()) << "a failed query hits nothing";
    kit::SegmentHit hit;
    hit.hit = true;
    EXPECT_EQ(kit::QuerySegment(-1, {0, 1, 0}, {0, -1, 0}, &hit), -1);
    EXPECT_FALSE(hit.hit);

    int floor = LoadFloor();
    EXPECT_EQ(kit::BuildCollision(floor, 0, 8, 32), -1);
    ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
    EXPECT_EQ(kit::UnloadCollision(floor), 0);
    EXPECT_EQ(kit::UnloadCollision(floor), -1);
    EXPECT_FALSE(Probe(floor, 1, 1).hit);

    ASSERT_EQ(kit::BuildCollision(floor, 32, 8, 32), 0);
    kit::UnloadHandle(floor);
    EXPECT_EQ(kit::QuerySphere(floor, {1, 0, 1}, 1, &hits), -1);
    EXPECT_TRUE(hits.triangles.empty());
    EXPECT_FALSE(Probe(floor, 1, 1).hit);
    EXPECT_EQ(kit::BuildCollision(floor, 32, 8, 32), -1);
}

} // namespace
