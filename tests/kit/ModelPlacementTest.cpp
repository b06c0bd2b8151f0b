// Model placement seen through the model's world triangles: position, scale, rotation,
// orientation, duplicates and the state stamp collision relies on.
#include <cmath>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "ModelInternal.h"
#include "kit/Handle.h"

namespace {

using namespace modeltest;

constexpr float kPi = 3.1415927f;

// One triangle whose first vertex is `p`; the other two sit on the origin and never move.
int PointModel(glm::vec3 p) {
    Gltf g;
    g.Mesh(g.Node("Point"), {p, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2});
    return Load(g);
}

glm::vec3 FirstVertex(int model) {
    std::vector<kit::Triangle> t;
    EXPECT_TRUE(kit::internal::GetModelTriangles(model, t));
    return t.empty() ? glm::vec3(NAN) : G(t[0].p[0]);
}

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(ModelPlacement, ScaleThenRotateThenTranslate) {
    int model = PointModel({5, -5, 0});
    kit::SetModelScale(model, {2, 2, 2});
    kit::SetModelRotation(model, {0, kPi / 2, 0});  // +z turns towards +x
    kit::SetModelPosition(model, {10, 0, 0});
    ExpectNear(FirstVertex(model), {10, -10, -10}, "placed");
    kit::Vec3 position;
    ASSERT_EQ(kit::GetModelPosition(model, &position), 0);
    ExpectNear(G(position), {10, 0, 0}, "position read back");
    kit::UnloadHandle(model);
}

TEST(ModelPlacement, RotationAnglesApplyXThenYThenZ) {
    struct Case {
        glm::vec3 angles, point, expected;
    };
    const Case cases[] = {
        {{kPi / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},          // x: +y to +z
        {{0, kPi / 2, 0}, {0, 0, 1}, {1, 0, 0}},          // y: +z to +x
        {{0, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},          // z: +x to +y
        {{kPi / 2, kPi / 2, 0}, {0, 1, 0}, {1, 0, 0}},    // x first, then y
        {{0, kPi / 2, kPi / 2}, {0, 0, 1}, {0, 1, 0}},    // y first, then z
    };
    for (const Case& c : cases) {
        int model = PointModel(c.point);
        kit::SetModelRotation(model, {c.angles.x, c.angles.y, c.angles.z});
        ExpectNear(FirstVertex(model), c.expected, "rotation");
        kit::UnloadHandle(model);
    }
}

// The characters' rule: local Z along the facing turned by pi, Y up. A model built facing
// its local -Z then faces along the facing.
TEST(ModelPlacement, CharacterOrientationFacesAlongTheFacing) {
    int model = PointModel({0, 0, -5});  // the nose, in front of a model facing -Z
    for (glm::vec3 facing : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-0.6f, 0, 0.8f)}) {
        // Rotation about the vertical axis by pi: x' = x cos + z sin, z' = -x sin + z cos.
        glm::vec3 z(facing.x * std::cos(kPi) + facing.z * std::sin(kPi), 0,
                    -facing.x * std::sin(kPi) + facing.z * std::cos(kPi));
        kit::SetModelOrientation(model, {z.x, z.y, z.z}, {0, 1, 0}, 0.0f);
        ExpectNear(FirstVertex(model), facing * 5.0f, "nose along the facing");
    }
    kit::UnloadHandle(model);
}

TEST(ModelPlacement, OrientationKeepsZExactAndMakesYPerpendicular) {
    const float r = std::sqrt(0.5f);
    int up = PointModel({0, 1, 0});
    int ahead = PointModel({0, 0, 1});
    int side = PointModel({1, 0, 0});
    for (int m : {up, ahead, side}) kit::SetModelOrientation(m, {1, 1, 0}, {0, 1, 0}, 0.0f);
    ExpectNear(FirstVertex(ahead), {r, r, 0}, "Z exactly along the given axis");
    ExpectNear(FirstVertex(up), {-r, r, 0}, "Y the nearest perpendicular to the given Y");
    ExpectNear(FirstVertex(side), {0, 0, -1}, "X completes a rotation (no mirror)");
    // A twist turns about the new Z: a quarter turn brings local Y onto local -X.
    kit::SetModelOrientation(up, {0, 0, 1}, {0, 1, 0}, kPi / 2);
    ExpectNear(FirstVertex(up), {-1, 0, 0}, "twist");
    for (int m : {up, ahead, side}) kit::UnloadHandle(m);
}

TEST(ModelPlacement, DuplicatesShareDataButNotPlacement) {
    int master = PointModel({1, 0, 0});
    int copy = kit::LoadModelInstance(master);
    ASSERT_NE(copy, -1);
    EXPECT_NE(copy, master);
    kit::SetModelPosition(master, {100, 0, 0});
    ExpectNear(FirstVertex(copy), {1, 0, 0}, "duplicate keeps its own placement");
    kit::UnloadHandle(master);
    ExpectNear(FirstVertex(copy), {1, 0, 0}, "duplicate outlives its master");
    EXPECT_EQ(kit::LoadModelInstance(master), -1);
    kit::UnloadHandle(copy);
}

TEST(ModelPlacement, StampChangesWithPlacementOnly) {
    int a = PointModel({1, 0, 0});
    int b = kit::LoadModelInstance(a);
    uint64_t stamp = kit::internal::GetModelStateStamp(a);
    EXPECT_NE(stamp, 0u);
    EXPECT_NE(stamp, kit::internal::GetModelStateStamp(b));
    kit::SetMaterialColor(a, 0, {1, 1, 1, 1});
    EXPECT_EQ(kit::internal::GetModelStateStamp(a), stamp) << "colour is not collision input";
    for (auto change : {+[](int m) { kit::SetModelPosition(m, {1, 2, 3}); },
                        +[](int m) { kit::SetModelScale(m, {2, 2, 2}); },
                        +[](int m) { kit::SetModelRotation(m, {0, 1, 0}); },
                        +[](int m) { kit::SetModelOrientation(m, {1, 0, 0}, {0, 1, 0}, 0); }}) {
        change(a);
        uint64_t next = kit::internal::GetModelStateStamp(a);
        EXPECT_NE(next, stamp);
        stamp = next;
    }
    kit::UnloadHandle(a);
    kit::UnloadHandle(b);
    EXPECT_EQ(kit::internal::GetModelStateStamp(a), 0u);
}

TEST(ModelPlacement, DeadHandlesFailQuietly) {
    int dead = PointModel({1, 0, 0});
    kit::UnloadHandle(dead);
    for (int m : {-1, dead, 123456}) {
        EXPECT_EQ(kit::SetModelPosition(m, {1, 1, 1}), -1);
        EXPECT_EQ(kit::SetModelRotation(m, {1, 1, 1}), -1);
        EXPECT_EQ(kit::SetMaterialColor(m, 0, {}), -1);
        EXPECT_EQ(kit::GetMaterialCount(m), -1);
        kit::Vec3 position{7, 7, 7};
        EXPECT_EQ(kit::GetModelPosition(m, &position), -1);
        EXPECT_EQ(position.x, 7) << "a failed read leaves the value alone";
        EXPECT_EQ(kit::DrawModel(m), -1);
    }
}

} // namespace
