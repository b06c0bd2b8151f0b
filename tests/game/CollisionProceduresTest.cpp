// The shared geometric procedures: push-out along each polygon's +normal, standing on the
// floor, and turning a facing five degrees a step.
#include <gtest/gtest.h>

#include <cmath>

#include "Chara/Collision.h"
#include "game/StandIn.h"

namespace {

// The floor-like triangle in the plane y = 0; its vertex order gives the normal +y.
const kit::Triangle kUpFacing{{{0, 0, 0}, {0, 0, 10}, {10, 0, 0}}};

kit::SphereHits Hits(std::initializer_list<kit::Triangle> triangles) { return {triangles}; }

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PushOutSphereTest, PushesAlongPlusNormalFromEitherSideOfThePlane)
{
    struct Case {
        const char* name;
        float height;    // of the centre above the plane
        float pushedBy;  // along +y
    };
    const Case cases[] = {
        {"in front, 1 above", 1.0f, 2.0f},
        {"in the plane: the full radius", 0.0f, 3.0f},
        {"behind, 1 below: not back to where it came from", -1.0f, 2.0f},
        {"behind, 2.5 below", -2.5f, 0.5f},
        {"out of reach: untouched", 3.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 push = PushOutSphere({2, c.height, 2}, 3.0f, Hits({kUpFacing}));
        ExpectVec(push, {0, c.pushedBy, 0});
    }
}

TEST(PushOutSphereTest, EachPolygonSeesTheCentreAsTheOnesBeforeMovedIt)
{
    // The second copy no longer touches the sphere the first one pushed clear.
    const Vec3 push = PushOutSphere({2, 1, 2}, 3.0f, Hits({kUpFacing, kUpFacing}));
    ExpectVec(push, {0, 2, 0});
    // A wall facing -x, met after the floor, pushes along its own normal too.
    const kit::Triangle wall{{{5, -20, -20}, {5, -20, 40}, {5, 40, -20}}};
    ExpectVec(PushOutSphere({3, 1, 0}, 3.0f, Hits({kUpFacing, wall})), {-1, 2, 0});
}

TEST(PushOutSphereTest, AZeroAreaPolygonPushesAlongMinusOnes)
{
    const kit::Triangle degenerate{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    // n = (-1, -1, -1), h = -(1 + 0 + 0), |h n| = sqrt(3): moved by 3 - sqrt(3) along n.
    const float step = 3.0f - std::sqrt(3.0f);
    ExpectVec(PushOutSphere({1, 0, 0}, 3.0f, Hits({degenerate})), {-step, -step, -step});
}

TEST(CollideWithStageTest, NoCollisionModelChangesNothing)
{
    StandIn body(ObjTag::Player, {4, 5, 6});
    body.sphere = {{0, 5, 0}, {4, 10, 6}, 3.0f};
    CollideWithStage(body, -1);
    ExpectVec(body.position, {4, 5, 6});
}

TEST(TurnTowardTest, TurnsByTheAngleTowardsTheTarget)
{
    // +x towards +z: k = -1, so -5 degrees, which turns +x towards +z.
    ExpectVec(TurnToward({1, 0, 0}, {0, 0, 1}, 5.0f), {0.9962f, 0, 0.0872f});
    ExpectVec(TurnToward({1, 0, 0}, {0, 0, -1}, 5.0f), {0.9962f, 0, -0.0872f});
    // Parallel or opposite (k exactly 0): +angle.
    const Vec3 plus5 = RotateY({1, 0, 0}, 5.0f * kPi / 180.0f);
    ExpectVec(TurnToward({1, 0, 0}, {-1, 0, 0}, 5.0f), plus5);
    ExpectVec(TurnToward({1, 0, 0}, {2, 0, 0}, 5.0f), plus5);
    // The vertical part is carried along untouched.
    EXPECT_EQ(TurnToward({1, 7, 0}, {0, 0, 1}, 5.0f).y, 7.0f);
}

TEST(FaceTowardTest, ReachesTheWantedDirectionByFiveDegreeSteps)
{
    const FaceStep same = FaceToward({0, 0, 1}, {0, 0, 1});
    EXPECT_TRUE(same.reached);

    // Exactly opposite: 35 steps of 5 degrees, reached on the 36th.
    Vec3 facing{1, 0, 0};
    const Vec3 wanted{-1, 0, 0};
    int updates = 0;
    bool reached = false;
    while (!reached && updates < 100) {
        const FaceStep step = FaceToward(facing, wanted);
        facing = step.facing;
        reached = step.reached;
        ++updates;
    }
    EXPECT_EQ(updates, 36);
    EXPECT_EQ(facing, wanted);

    // A shorter wanted vector never passes the dot test: the step that would carry the facing
    // past it lands on it instead.
    const Vec3 shortWanted{0, 0, 0.5f};
    const FaceStep onTheWay = FaceToward(RotateY({0, 0, 1}, 20.0f * kPi / 180.0f), shortWanted);
    EXPECT_FALSE(onTheWay.reached);
    const FaceStep landed = FaceToward(RotateY({0, 0, 1}, 3.0f * kPi / 180.0f), shortWanted);
    EXPECT_TRUE(landed.reached);
    EXPECT_EQ(landed.facing, shortWanted);
}

} // namespace
