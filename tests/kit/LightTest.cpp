// Lights on a wall, read back as pixels: falloff with distance, range, spot cones, many
// lights at once, and the default light and ambient.
#include <gtest/gtest.h>

#include "HeadlessKit.h"
#include "ModelFixture.h"

namespace {

using namespace kittest;

constexpr int kW = 160, kH = 90;

// A white wall 80 x 80 across z = 20, facing a camera at the origin that looks along +z.
// At that depth one world unit is about 3.9 pixels; screen x grows with world x.
class LightOnWall : public HeadlessKit {
protected:
    void SetUp() override {
        HeadlessKit::SetUp();
        screen = kit::LoadScreen(kW, kH, false);
        ASSERT_NE(screen, -1);
        modeltest::Gltf g;
        std::vector<glm::vec3> normals(4, glm::vec3(0, 0, -1));
        g.Mesh(g.Node("Wall"), {{-40, -40, 20}, {40, -40, 20}, {40, 40, 20}, {-40, 40, 20}},
               modeltest::kSquareIndices, g.Material({1, 1, 1, 1}), normals);
        wall = modeltest::Load(g);
        ASSERT_NE(wall, -1);
        kit::SetCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        kit::SetDefaultLightEnabled(false);
    }

    Picture Draw() {
        kit::SetDrawTarget(screen);
        kit::SetClearColor({0, 0, 0, 255});
        kit::ClearDrawTarget();
        EXPECT_EQ(kit::DrawModel(wall), 0);
        return ReadScreen(screen);
    }

    // Pixel of the wall point (x, y, 20); the picture shows about x -20..20, y -11..11.
    static Rgba WallAt(const Picture& p, float x, float y) {
        float sx = 0, sy = 0;
        EXPECT_TRUE(kit::WorldToScreen({x, y, 20}, &sx, &sy));
        if (sx < 0 || sy < 0 || sx >= kW || sy >= kH) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the picture";
            return {};
        }
        return p.At(int(sx), int(sy));
    }

    int screen = -1, wall = -1;
};

TEST_F(LightOnWall, PointLightIsBrighterNearItAndDarkBeyondItsRange) {
    int light = kit::LoadPointLight({-15, 0, 15}, 30, 0.2f, 0.0f, 0.002f);
    ASSERT_NE(light, -1);
    Picture p = Draw();
    Rgba near = WallAt(p, -15, 0), mid = WallAt(p, 0, 0), far = WallAt(p, 15, 0);
    EXPECT_GT(near.r, mid.r + 20) << near << " " << mid;
    EXPECT_GT(mid.r, far.r + 5) << mid << " " << far;
    // 35 units from the light: beyond its range of 30, only the ambient is left.
    EXPECT_LT(WallAt(p, 19, 0).r, 12);
    EXPECT_EQ(kit::UnloadHandle(light), 0);
    EXPECT_LT(WallAt(Draw(), -15, 0).r, 12) << "a deleted light lights nothing";
}

TEST_F(LightOnWall, ZeroAttenuationMeansNoFalloff) {
    // Straight ahead of a light on the wall's axis, points 2 and 12 units off-centre differ
    // only by the angle of incidence.
    kit::LoadPointLight({0, 0, 0}, 1000, 0, 0, 0);
    Picture p = Draw();
    EXPECT_GE(WallAt(p, 0, 0).r, 250);
    EXPECT_GE(WallAt(p, 12, 0).r, 210);
}

TEST_F(LightOnWall, SpotLightLightsItsConeOnly) {
    // Half angles: full light within 0.2 rad of the axis (4 units on the wall), none past
    // 0.3 rad (6.2 units).
    int spot = kit::LoadSpotLight({0, 0, 0}, {0, 0, 1}, 0.3f, 0.2f, 100, 1, 0, 0);
    ASSERT_NE(spot, -1);
    Picture p = Draw();
    EXPECT_GE(WallAt(p, 0, 0).r, 240);
    EXPECT_GE(WallAt(p, 3, 0).r, 230);
    EXPECT_LT(WallAt(p, 9, 0).r, 12);
    EXPECT_LT(WallAt(p, 0, -9).r, 12);
    // Turned towards +x, the lit disc moves with it.
    kit::SetLightDirection(spot, {0.5f, 0, 1});
    p = Draw();
    EXPECT_GE(WallAt(p, 10, 0).r, 230);
    EXPECT_LT(WallAt(p, 0, 0).r, 12);
}

TEST_F(LightOnWall, EightLightsAtOnceEachLightTheirOwnSpot) {
    // One unit off the wall, 5 apart, reaching 2.2: each lights only the wall just before it.
    auto x = [](int i) { return -17.5f + 5.0f * float(i); };
    std::vector<int> lights;
    for (int i = 0; i < 8; ++i) lights.push_back(kit::LoadPointLight({x(i), 0, 19}, 2.2f, 1, 0, 0));
    Picture p = Draw();
    for (int i = 0; i < 8; ++i) EXPECT_GT(WallAt(p, x(i), 0).r, 200) << "light " << i;
    EXPECT_LT(WallAt(p, x(3) + 2.5f, 0).r, 12) << "between two lights";
    kit::SetLightEnabled(lights[3], false);
    EXPECT_LT(WallAt(Draw(), x(3), 0).r, 12) << "a switched-off light";
}

TEST_F(LightOnWall, DefaultLightAndAmbient) {
    Rgba dark = WallAt(Draw(), 0, 0);
    EXPECT_GT(dark.r, 0) << "an unlit room is not pure black";
    EXPECT_LT(dark.r, 12) << "but nearly";
    kit::SetDefaultLightEnabled(true);
    EXPECT_GT(WallAt(Draw(), 0, 0).r, 100);
    kit::SetDefaultLightEnabled(false);
    kit::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
    EXPECT_NEAR(WallAt(Draw(), 0, 0).r, 128, 2);
}

TEST_F(LightOnWall, LightCallsOnDeadHandlesFail) {
    int light = kit::LoadPointLight({0, 0, 0}, 10, 1, 0, 0);
    EXPECT_EQ(kit::UnloadHandle(light), 0);
    for (int h : {-1, light, wall}) {
        EXPECT_EQ(kit::SetLightEnabled(h, true), -1);
        EXPECT_EQ(kit::SetLightPosition(h, {1, 1, 1}), -1);
        EXPECT_EQ(kit::SetLightDirection(h, {1, 1, 1}), -1);
        EXPECT_EQ(kit::SetLightRangeAtten(h, 1, 1, 1, 1), -1);
        EXPECT_EQ(kit::SetLightDiffuse(h, {1, 1, 1, 1}), -1);
        EXPECT_FALSE(kit::IsLightEnabled(h)) << "a bad handle is no light that is on";
    }
}

} // namespace
