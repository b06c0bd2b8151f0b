// The vector rules every Part relies on: tiny vectors have no length and no direction.
#include <gtest/gtest.h>
#include "Object/Vec3.h"

namespace {

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Vec3Test, LengthAndNormalizeTreatTinyVectorsAsZero)
{
    struct Case {
        Vec3 v;
        float length;
        Vec3 normal;
    };
    const Case cases[] = {
        {{3, 0, 4}, 5.0f, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, 0.0f, {-1, -1, -1}},
        // Squared length 9e-8, just under the limit.
        {{3e-4f, 0, 0}, 0.0f, {-1, -1, -1}},
        {{4e-4f, 0, 0}, 4e-4f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Length(c.v), c.length, 1e-7f);
        ExpectNear(Normalize(c.v), c.normal);
    }
}

TEST(Vec3Test, RotateYTurnsXTowardMinusZ)
{
    ExpectNear(RotateY({1, 2, 0}, kPi / 2), {0, 2, -1});
    ExpectNear(RotateY({0, 0, 1}, kPi / 2), {1, 0, 0});
    ExpectNear(RotateY({1, 0, 0}, kPi), {-1, 0, 0});
}

TEST(Vec3Test, ConvertsToAndFromTheKitVector)
{
    const kit::Vec3 k = Vec3{1, 2, 3} + kit::Vec3{1, 1, 1};
    EXPECT_EQ(k.x, 2);
    EXPECT_EQ(k.z, 4);
}

} // namespace
