// The stage lights: attenuation from "Brightness", the flicker periods of the blinking lamp,
// a lamp lit on approach, and a torch with no camera to follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "Map/BlinkingLight.h"
#include "Map/FlashLight.h"
#include "Map/LitLight.h"
#include "Map/NomalLight.h"
#include "Menu/ParamButton.h"
#include "game/StandIn.h"
#include "kit/Light.h"
#include "kit/Testing.h"
#include "kit/Time.h"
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
    void SetBrightness(int value) { Settings::Get()->brightness = value; }
    // The quadratic factor the kit lights with, after checking the rest of what it holds: the
    // lamps' range and no constant or linear term.
    static float KitAttenuation(const LightBase& light)
    {
        float range = -1, a0 = -1, a1 = -1, a2 = -1;
        EXPECT_EQ(kit::GetLightRangeAtten(light.lightHandle, &range, &a0, &a1, &a2), 0);
        EXPECT_EQ(range, 70.0f);
        EXPECT_EQ(a0, 0.0f);
        EXPECT_EQ(a1, 0.0f);
        return a2;
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(LightsTest, BrightnessSetsTheQuadraticAttenuationOfEveryKind)
{
    auto* lamp = Add(new NomalLight({40, 33, 0}));
    auto* lit = Add(new LitLight({0, 33, 0}, 50));
    auto* blinking = Add(new BlinkingLight({-40, 33, 0}));
    auto* torch = Add(new FlashLight());
    // Held steady: its dimmed frames are the flicker's own test.
    blinking->period = 1000.0f;
    LightBase* lights[] = {lamp, lit, blinking, torch};
    // Lit from construction on, before any update: the lamps at twice the starting 0.004,
    // the torch with no falloff.
    for (LightBase* light : lights) {
        EXPECT_NE(light->lightHandle, -1);
        EXPECT_EQ(light->tag, ObjTag::Light);
        EXPECT_EQ(KitAttenuation(*light), light == torch ? 0.0f : 0.008f);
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
                EXPECT_EQ(KitAttenuation(*light), c.attenuation);
            else
                EXPECT_NEAR(KitAttenuation(*light), c.attenuation, 1e-9f);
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
    EXPECT_NEAR(KitAttenuation(*torch), 0.009f, 1e-9f);
}

TEST_F(LightsTest, ALitLightSwitchesOnWhenThePlayerFirstComesNearItAndStaysOn)
{
    // Away from the origin, so that a distance measured from anywhere else is caught.
    auto* lit = Add(new LitLight({100, 33, 0}, 50));
    auto* player = Add(new StandIn(ObjTag::Player, {100, 33, 60}));
    game.Step(2);
    EXPECT_EQ(kit::IsLightEnabled(lit->lightHandle), 0) << "on while the player is 60 away";

    player->position = {100, 33, 40};
    game.Step();
    EXPECT_EQ(kit::IsLightEnabled(lit->lightHandle), 1) << "still off with the player 40 away";

    player->position = {400, 33, 0};
    game.Step();
    EXPECT_EQ(kit::IsLightEnabled(lit->lightHandle), 1) << "went off when the player left";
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

TEST(BlinkingLightRun, PeriodsComeFromTheRunsSeedAndTheGameClockSoARunRepeats)
{
    struct Draw {
        int ms;   // the game clock at the update that drew it
        float period;
        bool operator==(const Draw&) const = default;
    };
    // Every period a lamp draws in 30 s of game time, in a game seeded with `seed`.
    const auto drawsOf = [](uint32_t seed) {
        HarnessOptions options = HarnessOptions::EmptyWorld();
        options.seed = seed;
        GameHarness game(options);
        EXPECT_TRUE(game.Started());
        auto* lamp = new BlinkingLight({0, 33, 0});
        game.Objects()->Add(lamp);
        std::vector<Draw> draws;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            game.Step();
            // (Zero before its first update, which files it.)
            if (lamp->timer == 0.0f && lamp->period > 0.0f)
                draws.push_back({kit::GetTimeMs(), lamp->period});
        }
        return draws;
    };
    for (uint32_t seed : {1u, 1765900000u}) {
        SCOPED_TRACE(seed);
        const std::vector<Draw> draws = drawsOf(seed);
        ASSERT_GE(draws.size(), 7u);
        for (const Draw& d : draws)
            EXPECT_EQ(d.period, BlinkingLight::DrawPeriod(int64_t{seed} + d.ms / 1000)) << d.ms;
        EXPECT_TRUE(drawsOf(seed) == draws) << "a second run went otherwise";
    }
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
