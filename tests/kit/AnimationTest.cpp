// Animations: count and length, attaching by node name, time clamping, a door leaf swinging,
// STEP keys and a skinned mesh following its joint, all read from the posed triangles.
#include <cmath>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "ModelInternal.h"
#include "kit/Handle.h"

namespace {

using namespace modeltest;

// glm::quat takes w first, so this is the identity rotation.
const glm::vec4 kNoTurn = Quat(glm::quat(1, 0, 0, 0));
// 90 degrees about +y, which carries +z to +x.
const glm::vec4 kQuarterTurn = Quat(glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0)));

glm::vec3 PosedCentroid(int model) {
    std::vector<kit::Triangle> t;
    // EXPECT, because gtest's ASSERT macros can only be used in functions that return void.
    EXPECT_TRUE(kit::internal::GetModelTriangles(model, t));
    return Centroid(t);
}

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    // The tolerance absorbs rounding in the rotations, and `what` names the step that failed.
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// A door as the stage uses it: a leaf 16 wide and 30 high in the local Y-Z plane, hung from a
// hinge node at z = -8, so the leaf spans the doorway z -8..8.
Gltf DoorModel() {
    Gltf g;
    int root = g.Node("Door");
    int hinge = g.Node("Hinge", root, {0, 0, -8});
    // The mesh hangs on the hinge node with one edge at its origin, so a turn of the hinge swings
    // the leaf about that edge instead of spinning it about its middle.
    g.Mesh(hinge, {{0, 0, 0}, {0, 0, 16}, {0, 30, 16}, {0, 30, 0}}, kSquareIndices);
    return g;
}

// The animation file: the same node names in a different order, with a quarter turn in 1 s.
Gltf DoorOpenAnimation() {
    Gltf g;
    // Here Hinge is node 0, while in the door model it is node 1. The tests of matching by name
    // and by order rest on this difference.
    int hinge = g.Node("Hinge", -1, {0, 0, -8});
    g.Node("Door");
    // Animation 0, a pose that doesn't move for half a second; the tests that swing the door
    // attach animation 1.
    g.Channel("Idle", hinge, "rotation", {0, 0.5f}, {kNoTurn, kNoTurn});
    g.Channel("Open", hinge, "rotation", {0, 1}, {kNoTurn, kQuarterTurn});
    return g;
}

TEST(Animation, CountAndLengthInThirtiethsOfASecond) {
    int anims = Load(DoorOpenAnimation());
    EXPECT_EQ(kit::GetAnimCount(anims), 2);
    // 0.5 s * 30 = 15, and below 1 s gives 30. An index outside 0 and 1 answers -1.
    EXPECT_FLOAT_EQ(kit::GetAnimLength(anims, 0), 15.0f);
    EXPECT_FLOAT_EQ(kit::GetAnimLength(anims, 1), 30.0f);
    EXPECT_EQ(kit::GetAnimLength(anims, 2), -1.0f);
    EXPECT_EQ(kit::GetAnimLength(anims, -1), -1.0f);
    int still = Load(DoorModel());
    // A model without animations has a count of 0, which is no error.
    EXPECT_EQ(kit::GetAnimCount(still), 0);
    kit::UnloadHandle(anims);
    kit::UnloadHandle(still);
}

TEST(Animation, DoorLeafSwingsAQuarterTurnByName) {
    int door = Load(DoorModel());
    int anims = Load(DoorOpenAnimation());
    ExpectNear(PosedCentroid(door), {0, 15, 0}, "bind pose: leaf across the doorway");
    // The last argument asks for matching by node name; without it the keys would drive the node
    // with the same number.
    int attach = kit::AttachAnim(door, 1, anims, true);
    ASSERT_NE(attach, -1);
    struct Key {
        float time;
        glm::vec3 centroid;
    };
    // The leaf's centre is 8 from the hinge. At time 15, halfway through the turn, it stands at 45
    // degrees: about 5.66 along x, and z = 5.66 - 8 = -2.34. At time 30 it is a full 8 along x,
    // level with the hinge.
    const float s = 8.0f * std::sqrt(0.5f);
    for (Key k : {Key{0, {0, 15, 0}}, Key{15, {s, 15, s - 8}}, Key{30, {8, 15, -8}}}) {
        EXPECT_EQ(kit::SetAnimTime(door, attach, k.time), 0);
        ExpectNear(PosedCentroid(door), k.centroid, "leaf swung");
    }
    EXPECT_EQ(kit::DetachAnim(door, attach), 0);
    ExpectNear(PosedCentroid(door), {0, 15, 0}, "detached: bind pose again");
    // The attachment is already gone, so a second detach fails.
    EXPECT_EQ(kit::DetachAnim(door, attach), -1);
    kit::UnloadHandle(door);
    kit::UnloadHandle(anims);
}

TEST(Animation, MatchingByOrderDrivesTheNodeOfThatNumber) {
    int door = Load(DoorModel());
    int anims = Load(DoorOpenAnimation());
    // Source node 0 is "Hinge", but target node 0 is "Door": the whole door turns about its
    // origin, carrying the hinge corner at (0, 0, -8) round to (-8, 0, 0).
    int attach = kit::AttachAnim(door, 1, anims, false);
    // Time 30 is the last key, the full quarter turn.
    kit::SetAnimTime(door, attach, 30);
    std::vector<kit::Triangle> t;
    kit::internal::GetModelTriangles(door, t);
    ExpectNear(G(t[0].p[0]), {-8, 0, 0}, "the Door node took the hinge's keys");
    kit::UnloadHandle(door);
    kit::UnloadHandle(anims);
}

TEST(Animation, TimeIsClampedToTheAnimation) {
    int door = Load(DoorModel());
    int anims = Load(DoorOpenAnimation());
    int attach = kit::AttachAnim(door, 1, anims, true);
    struct Case {
        float set, read;
    };
    // Times below 0 read back as 0 and times past the end as 30; one in between is kept as it is,
    // fractions included.
    for (Case c : {Case{-5, 0}, Case{12.5f, 12.5f}, Case{30, 30}, Case{1000, 30}}) {
        kit::SetAnimTime(door, attach, c.set);
        EXPECT_FLOAT_EQ(kit::GetAnimTime(door, attach), c.read) << c.set;
    }
    // The pose still comes from the last case, which asked for 1000.
    ExpectNear(PosedCentroid(door), {8, 15, -8}, "past the end holds the last pose");
    // No attachment has this number. As valid times are clamped to 0 or more, -1 can't be mistaken
    // for one.
    EXPECT_EQ(kit::SetAnimTime(door, attach + 1, 3), -1);
    EXPECT_EQ(kit::GetAnimTime(door, attach + 1), -1.0f);
    kit::UnloadHandle(door);
    kit::UnloadHandle(anims);
}

TEST(Animation, AttachRejectsBadInputAndSurvivesTheSourceRelease) {
    int door = Load(DoorModel());
    int anims = Load(DoorOpenAnimation());
    // The file holds animations 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(kit::AttachAnim(door, 2, anims, true), -1);
    EXPECT_EQ(kit::AttachAnim(door, 0, -1, true), -1);
    EXPECT_EQ(kit::AttachAnim(-1, 0, anims, true), -1);
    int attach = kit::AttachAnim(door, 1, anims, true);
    // Taken after the attach, so that attaching can't be what changes the stamp compared below.
    uint64_t before = kit::internal::GetModelStateStamp(door);
    // The source's handle goes while its animation is still attached; setting the time and posing
    // must work without it.
    kit::UnloadHandle(anims);
    EXPECT_EQ(kit::SetAnimTime(door, attach, 30), 0);
    EXPECT_NE(kit::internal::GetModelStateStamp(door), before);
    ExpectNear(PosedCentroid(door), {8, 15, -8}, "animation data outlives its file's handle");
    kit::UnloadHandle(door);
}

TEST(Animation, StepKeysHoldUntilTheNextKey) {
    Gltf g;
    int n = g.Node("Box");
    g.Mesh(n, SquareXY(), kSquareIndices);
    g.Channel("Jump", n, "translation", {0, 1}, {{0, 0, 0, 0}, {0, 10, 0, 0}}, "STEP");
    int model = Load(g);
    // The model is its own animation source, since mesh and keys come from one file.
    int attach = kit::AttachAnim(model, 0, model, true);
    // One step before the second key. Linear blending would already have the box at y = 9.67,
    // while STEP keeps it at 0.
    kit::SetAnimTime(model, attach, 29);
    ExpectNear(PosedCentroid(model), {0, 0, 0}, "before the second key");
    kit::SetAnimTime(model, attach, 30);
    ExpectNear(PosedCentroid(model), {0, 10, 0}, "at the second key");
    kit::UnloadHandle(model);
}

// The lower triangle follows Base, the upper one Arm, and one vertex is shared half and half.
TEST(Animation, SkinnedVerticesFollowTheirJoints) {
    // The last list gives each vertex its share of Arm: 0 for the first three, 1 for the next
    // three and 0.5 for the seventh. The third triangle uses vertex 6 for all its corners, just so
    // that its posed position can be read back.
    Gltf g = SkinnedArm({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 10, 0}, {1, 10, 0}, {0, 11, 0}, {0, 5, 0}},
                        {0, 1, 2, 3, 4, 5, 6, 6, 6}, {0, 0, 0, 1, 1, 1, 0.5f});
    int model = Load(g);
    ASSERT_NE(model, -1);

    std::vector<kit::Triangle> t;
    kit::internal::GetModelTriangles(model, t);
    ASSERT_EQ(t.size(), 3u);
    ExpectNear(G(t[1].p[0]), {0, 10, 0}, "bind pose is the mesh as built");
    int attach = kit::AttachAnim(model, 0, model, true);
    kit::SetAnimTime(model, attach, 30);
    kit::internal::GetModelTriangles(model, t);
    ExpectNear(G(t[0].p[1]), {1, 0, 0}, "Base vertex stays");
    // Arm has moved 5 along x, taking this vertex from 1 to 6. The shared vertex gets half of
    // that, 2.5.
    ExpectNear(G(t[1].p[1]), {6, 10, 0}, "Arm vertex moves with Arm");
    ExpectNear(G(t[2].p[0]), {2.5f, 5, 0}, "half-weighted vertex moves half");
    // Placing the model shifts the posed vertex by 100 in z and leaves the skinned x and y as they
    // were.
    kit::SetModelPosition(model, {0, 0, 100});
    kit::internal::GetModelTriangles(model, t);
    ExpectNear(G(t[1].p[1]), {6, 10, 100}, "placement applies after skinning");
    kit::UnloadHandle(model);
}

} // namespace
