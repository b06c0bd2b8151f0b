// The stage lights: attenuation from "Brightness", the flicker periods of the blinking lamp,
// a lamp lit on approach, and a torch with no camera to follow.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Map/BlinkingLight.h"
#include "Map/FlashLight.h"
#include "Map/LitLight.h"
#include "Map/NomalLight.h"
#include "Menu/ParamButton.h"
#include "game/StandIn.h"
#include "kit/Light.h"
#include "support/GameHarness.h"

namespace {

class LightsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    template <typename Light>
    Light* Add(Light* light)
    {
        game.Objects()->Add(light);
        return light;
    }
    void SetBrightness(int value) { game.Menu()->params.at("Brightness")->value = value; }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(LightsTest, BrightnessSetsTheQuadraticAttenuationOfEveryKind)
{
    auto* lamp = Add(new NomalLight({40, 33, 0}));
    auto* lit = Add(new LitLight({0, 33, 0}, 50));
    auto* blinking = Add(new BlinkingLight({-40, 33, 0}));
    auto* torch = Add(new FlashLight());
    LightBase* lights[] = {lamp, lit, blinking, torch};
    for (LightBase* light : lights) {
        EXPECT_EQ(light->baseAttenuation, 0.004f);
        EXPECT_NE(light->lightHandle, -1);
        EXPECT_EQ(light->tag, ObjTag::Light);
    }

    // The default 60 lands one unit in the last place below the starting 0.004.
    struct Case {
        int brightness;
        float attenuation;
    };
    const Case cases[] = {
        {60, std::nextafter(0.004f, 0.0f)}, {10, 0.009f}, {75, 0.0025f}, {60, std::nextafter(0.004f, 0.0f)},
    };
    game.Step();   // filed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brightness);
        SetBrightness(c.brightness);
        game.Step();
        for (LightBase* light : lights) {
            if (c.brightness == 60)
                EXPECT_EQ(light->baseAttenuation, c.attenuation);
            else
                EXPECT_NEAR(light->baseAttenuation, c.attenuation, 1e-9f);
        }
    }
}

TEST_F(LightsTest, TheTorchHasNoBulbAndWaitsForACamera)
{
    auto* torch = Add(new FlashLight());
    EXPECT_FALSE(torch->visible);
    EXPECT_EQ(torch->facing, (Vec3{1, 0, 0}));
    SetBrightness(10);
    game.Step(3);   // no camera registered: the torch skips following, the rest goes on
    EXPECT_NEAR(torch->baseAttenuation, 0.009f, 1e-9f);
}

TEST_F(LightsTest, ALitLightSwitchesOnWhenThePlayerFirstComesNearItAndStaysOn)
{
    // Away from the origin, so that a distance measured from anywhere else is caught.
    auto* lit = Add(new LitLight({100, 33, 0}, 50));
    auto* player = Add(new StandIn(ObjTag::Player, {100, 33, 60}));
    game.Step(2);
    EXPECT_FALSE(kit::IsLightEnabled(lit->lightHandle)) << "on while the player is 60 away";

    player->position = {100, 33, 40};
    game.Step();
    EXPECT_TRUE(kit::IsLightEnabled(lit->lightHandle)) << "still off with the player 40 away";

    player->position = {400, 33, 0};
    game.Step();
    EXPECT_TRUE(kit::IsLightEnabled(lit->lightHandle)) << "went off when the player left";
}

TEST_F(LightsTest, PeriodsComeFromTheSecondTheyEndIn)
{
    // The runtime generator seeded with 1 and 0 gives 41 and 38 first.
    EXPECT_EQ(BlinkingLight::DrawPeriod(1), 41 % 4 + 1);
    EXPECT_EQ(BlinkingLight::DrawPeriod(0), 38 % 4 + 1);
    // Whole seconds from 1 to 4, and every one of them turns up within a minute.
    std::set<float> seen;
    for (int64_t second = 1765900000LL; second < 1765900060LL; ++second) {
        const float period = BlinkingLight::DrawPeriod(second);
        EXPECT_EQ(period, std::floor(period));
        seen.insert(period);
    }
    EXPECT_EQ(seen, (std::set<float>{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST_F(LightsTest, ABlinkingLightFlickersEveryFrameOnlyInAOneSecondPeriod)
{
    auto* lamp = Add(new BlinkingLight({0, 33, 0}));
    game.Step(2);
    EXPECT_GE(lamp->period, 1.0f) << "the first update draws a period";

    lamp->period = 1.0f;
    lamp->timer = 0.0f;
    bool last = lamp->flicker;
    for (int i = 0; i < 10; ++i) {
        game.Step();
        EXPECT_NE(lamp->flicker, last);
        last = lamp->flicker;
    }
    lamp->period = 3.0f;
    lamp->timer = 0.0f;
    for (int i = 0; i < 10; ++i) {
        game.Step();
        EXPECT_FALSE(lamp->flicker);
    }
}

} // namespace
