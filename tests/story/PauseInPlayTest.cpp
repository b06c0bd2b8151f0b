// The pause menu during the story: a tap of Escape opens it, settings changed in it reach the
// game, the view is where it was when it closes, and its "BackToTitle" entry leaves every
// scene of the story but only closes the menu on the title.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Chara/FpsCamera.h"
#include "Map/LightBase.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "kit/Sound.h"
#include "kit/Testing.h"
#include "support/Playthrough.h"
#include "support/SdlEvents.h"

namespace {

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

TEST(PauseInPlay, AnEscapeTapWithinOneFrameOpensAndClosesTheMenu)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    SceneBase* room = game.Top();
    for (SceneBase* shown : {static_cast<SceneBase*>(game.Menu()), room}) {
        // Down and up between two frames, through SDL's event queue.
        sdlevents::PushKey(SDL_SCANCODE_ESCAPE, true);
        sdlevents::PushKey(SDL_SCANCODE_ESCAPE, false);
        game.Step();
        EXPECT_EQ(game.App().GetKeyState(kit::KEY_ESCAPE), 1);
        EXPECT_EQ(game.Top(), shown);
        game.Step();
        EXPECT_EQ(game.App().GetKeyState(kit::KEY_ESCAPE), -1);
        EXPECT_EQ(game.Top(), shown);
    }
}

TEST(PauseInPlay, TheViewIsWhereItWasWhenTheMenuCloses)
{
    // The pointer is moved while the menu is open, and after it closes the desktop may still
    // report it there (a desktop that refuses warps); neither turns the view.
    struct Case {
        const char* name;
        void (*moveInMenu)(GameHarness&);
        void (*afterClosing)(GameHarness&);
    };
    const Case cases[] = {
        {"injected pointer", [](GameHarness& game) { game.MoveMouse(1500, 300); },
         [](GameHarness&) {}},
        {"desktop pointer",
         [](GameHarness&) { sdlevents::PushMouseMotion(1500, 300, 540, -240); },
         [](GameHarness&) {
             sdlevents::PushMouseButton(SDL_BUTTON_RIGHT, true, 1500, 300);
             sdlevents::PushMouseButton(SDL_BUTTON_RIGHT, false, 1500, 300);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }));
        ASSERT_TRUE(game.Started());
        game.Step(3);
        const auto* camera =
            dynamic_cast<const FpsCamera*>(game.Objects()->FirstOfTag(ObjTag::Camera));
        ASSERT_NE(camera, nullptr);
        const float yaw = camera->yaw, pitch = camera->pitch;
        OpenMenu(game);
        c.moveInMenu(game);
        game.Step(3);
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_NE(game.Top(), game.Menu());
        c.afterClosing(game);
        game.Step(2);
        EXPECT_EQ(camera->yaw, yaw);
        EXPECT_EQ(camera->pitch, pitch);
    }
}

TEST(PauseInPlay, BackToTitleLeavesTheStoryButOnlyClosesTheMenuOnTheTitle)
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
        {"escape", EscapeByLoad, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(HarnessOptions::StartingAt(c.scene));
        ASSERT_TRUE(game.Started());
        game.Step(3);
        SceneBase* before = game.Top();
        OpenMenu(game);
        ClickEntry(game, "BackToTitle");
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

TEST(PauseInPlay, LosingTheWindowsFocusOpensTheMenuWhereThePlayerIsInTheWorld)
{
    struct Case {
        const char* name;
        std::function<SceneBase*()> scene;
        bool opens;
    };
    const Case cases[] = {
        {"room", [] { return new RoomScene(); }, true},
        {"house", [] { return new PlayScene(); }, true},
        {"escape", EscapeByLoad, true},
        {"title", [] { return new TitleScene(); }, false},
        {"ending", [] { return new Ending(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(HarnessOptions::StartingAt(c.scene));
        ASSERT_TRUE(game.Started());
        game.Step(3);
        SceneBase* scene = game.Top();
        sdlevents::PushWindowFocus(false);
        game.Step();
        if (!c.opens) {
            EXPECT_EQ(game.Top(), scene);
            continue;
        }
        EXPECT_EQ(game.Top(), game.Menu());
        // Back and away again: an open menu stays open.
        sdlevents::PushWindowFocus(true);
        game.Step();
        sdlevents::PushWindowFocus(false);
        game.Step();
        EXPECT_EQ(game.Top(), game.Menu());
        game.TapKey(kit::KEY_ESCAPE);
        EXPECT_EQ(game.Top(), scene);
    }
}

TEST(PauseInPlay, ReturnRequestMadeOnTheTitleDoesNotSendTheNextGameBack)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Step(3);
    OpenMenu(game);
    ClickEntry(game, "BackToTitle");
    game.Step(2);
    ASSERT_NE(game.Top(), game.Menu());
    ChooseOnTitle(game, kPlayX, kPlayY);
    ASSERT_TRUE(WaitForScene<RoomScene>(game));
    game.Step(60);
    EXPECT_NE(dynamic_cast<RoomScene*>(game.Top()), nullptr) << "the room went back to the title";
}

TEST(PauseInPlay, SensitivityChangesTheTurnRate)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    const float fast = TurnOfOneNudge(game);
    OpenMenu(game);
    DragParam(game, "Sensitivity", -100);   // 220 -> 120
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_NE(game.Top(), game.Menu());
    const float slow = TurnOfOneNudge(game);
    ASSERT_GT(fast, 0.0f);
    // The rate goes as pi / (255 - Sensitivity): 35 against 135.
    EXPECT_NEAR(slow / fast, 35.0f / 135.0f, 0.03f);
}

TEST(PauseInPlay, BrightnessChangesTheLamps)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    const auto* lamp = dynamic_cast<const LightBase*>(game.Objects()->FirstOfTag(ObjTag::Light));
    ASSERT_NE(lamp, nullptr);
    OpenMenu(game);
    DragParam(game, "Brightness", -50);   // 60 -> 10
    game.TapKey(kit::KEY_ESCAPE);
    game.Step();
    // The lamps' own figures for each brightness are the light tests' business; here the
    // room's lamp, as the kit lights it, follows the drag: 10 gives 0.009, where the default
    // 60 gives 0.004.
    float quadratic = 0;
    ASSERT_EQ(kit::GetLightRangeAtten(lamp->lightHandle, nullptr, nullptr, nullptr, &quadratic), 0);
    EXPECT_NEAR(quadratic, 0.009f, 1e-6f);
}

TEST(PauseInPlay, MusicVolumeReachesTheNextScenesSounds)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Step(3);
    OpenMenu(game);
    DragParam(game, "Bgm", -100);   // 150 -> 50
    game.TapKey(kit::KEY_ESCAPE);
    ChooseOnTitle(game, kPlayX, kPlayY);
    ASSERT_TRUE(WaitForScene<RoomScene>(game));
    auto* room = dynamic_cast<RoomScene*>(game.Top());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(kit::GetSoundVolume(room->sounds->Entry(InDoorSE).handle), 50);
}

} // namespace
