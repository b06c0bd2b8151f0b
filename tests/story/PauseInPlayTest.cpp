// The pause menu during the story: settings changed in it reach the game, and its
// "BackToTitle" entry leaves the room and the house but only closes the menu elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Map/LightBase.h"
#include "Object/ObjManager.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "support/Playthrough.h"

namespace {

constexpr int kBgmY = 260, kBrightnessY = 500, kSensitivityY = 620;
constexpr int kBackToTitleX = 900, kBackToTitleY = 860;

HarnessOptions StartWith(std::function<SceneBase*()> scene)
{
    HarnessOptions options;
    options.firstScene = std::move(scene);
    return options;
}

void OpenMenu(GameHarness& game)
{
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game.Top(), game.Menu());
}

float CameraYaw(GameHarness& game)
{
    const ObjBase* camera = game.Objects()->FirstOfTag(ObjTag::Camera);
    return camera ? std::atan2(camera->facing.z, camera->facing.x) : 0.0f;
}

// How far one frame of the pointer 100 pixels right of the centre turns the view.
float TurnOfOneNudge(GameHarness& game)
{
    game.MoveMouse(960, 540);
    game.Step();
    const float before = CameraYaw(game);
    game.MoveMouse(1060, 540);
    game.Step();
    game.MoveMouse(960, 540);
    return std::fabs(CameraYaw(game) - before);
}

TEST(PauseInPlay, BackToTitleLeavesTheRoomAndTheHouseButOnlyClosesTheMenuElsewhere)
{
    struct Case {
        const char* name;
        std::function<SceneBase*()> scene;
        bool leavesForTitle;
    };
    const Case cases[] = {
        {"room", [] { return new RoomScene(); }, true},
        {"house", [] { return new PlayScene(); }, true},
        {"title", [] { return new TitleScene(); }, false},
        // A play scene with an empty world passes straight on to the escape, as Load does.
        {"escape",
         [] {
             auto* play = new PlayScene();
             ObjManager::Get()->ClearAll();
             return play;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(StartWith(c.scene));
        ASSERT_TRUE(game.Started());
        game.Step(3);
        SceneBase* before = game.Top();
        OpenMenu(game);
        game.Click(kBackToTitleX, kBackToTitleY);
        game.Step(2);
        ASSERT_EQ(game.Scenes().size(), 1u) << "the menu is still open";
        if (c.leavesForTitle) {
            EXPECT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr);
            EXPECT_NE(game.Top(), before);
        } else {
            EXPECT_EQ(game.Top(), before);
        }
    }
}

TEST(PauseInPlay, ReturnRequestMadeOnTheTitleDoesNotSendTheNextGameBack)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Step(3);
    OpenMenu(game);
    game.Click(kBackToTitleX, kBackToTitleY);
    game.Step(2);
    ASSERT_NE(game.Top(), game.Menu());
    game.Step(10);
    game.Click(200, 705);   // Play
    for (int i = 0; i < 60 * 12 && !dynamic_cast<RoomScene*>(game.Top()); ++i) game.Step();
    ASSERT_NE(dynamic_cast<RoomScene*>(game.Top()), nullptr);
    game.Step(60);
    EXPECT_NE(dynamic_cast<RoomScene*>(game.Top()), nullptr) << "the room went back to the title";
}

TEST(PauseInPlay, SensitivityChangesTheTurnRate)
{
    GameHarness game(StartWith([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    const float fast = TurnOfOneNudge(game);
    OpenMenu(game);
    DragParam(game, kSensitivityY, -100);   // 220 -> 120
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_NE(game.Top(), game.Menu());
    const float slow = TurnOfOneNudge(game);
    ASSERT_GT(fast, 0.0f);
    // The rate goes as pi / (255 - Sensitivity): 35 against 135.
    EXPECT_NEAR(slow / fast, 35.0f / 135.0f, 0.03f);
}

TEST(PauseInPlay, BrightnessChangesTheLamps)
{
    GameHarness game(StartWith([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    const auto* lamp = dynamic_cast<const LightBase*>(game.Objects()->FirstOfTag(ObjTag::Light));
    ASSERT_NE(lamp, nullptr);
    const float bright = lamp->baseAttenuation;
    OpenMenu(game);
    DragParam(game, kBrightnessY, -50);   // 60 -> 10
    game.TapKey(kit::KEY_ESCAPE);
    game.Step();
    // Dimmer lamps fall off faster.
    EXPECT_NEAR(bright, 0.01f - 60 / 10000.0f, 1e-6f);
    EXPECT_NEAR(lamp->baseAttenuation, 0.01f - 10 / 10000.0f, 1e-6f);
}

TEST(PauseInPlay, MusicVolumeReachesTheNextScenesSounds)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Step(3);
    OpenMenu(game);
    DragParam(game, kBgmY, -100);   // 150 -> 50
    game.TapKey(kit::KEY_ESCAPE);
    game.Step(10);
    game.Click(200, 705);   // Play
    for (int i = 0; i < 60 * 12 && !dynamic_cast<RoomScene*>(game.Top()); ++i) game.Step();
    auto* room = dynamic_cast<RoomScene*>(game.Top());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->sounds->Entry(InDoorSE).volume, 50);
}

} // namespace
