// The comfort settings as a player reaches them: the pause menu's second page, inverted look,
// the field of view, the Controls list, calmer flicker and larger text, all by mouse and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "Map/BlinkingLight.h"
#include "Menu/Settings.h"
#include "Scene/Remarks.h"
#include "Scene/TitleScene.h"
#include "kit/Camera.h"
#include "kit/Input.h"
#include "kit/Model.h"
#include "support/Playthrough.h"
#include "support/SdlEvents.h"
#include "support/TestFiles.h"
#include "support/VirtualPad.h"

namespace {

// A player and its camera in an empty world, looking along +x.
class ComfortTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { game.reset(); }
    // A new game with the settings file of the last: the same as quitting and starting again.
    void Start()
    {
        game.reset();
        HarnessOptions options = HarnessOptions::EmptyWorld();
        options.settingsPath = (folder.path / "settings.ini").string();
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Started());
        game->Objects()->Add(camera = new FpsCamera());
        game->Objects()->Add(player = new Player());
        game->Step();
    }

    void OpenSecondPage()
    {
        game->TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game->Top(), game->Menu());
        ClickEntry(*game, "Accessibility");
        ASSERT_EQ(game->Menu()->page, 1);
    }
    // Escape leaves the second page first; then the pause key closes the menu.
    void CloseMenu()
    {
        if (game->Menu()->page == 1) game->TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game->Menu()->page, 0);
        game->TapKey(Settings::Get()->keys.GetKey(KeyAction::Pause));
        ASSERT_NE(game->Top(), game->Menu());
    }
    // Clicks an action in the Controls list, then presses `key`.
    void Rebind(KeyAction action, int key)
    {
        ClickEntry(*game, KeyBindings::GetActionName(action));
        game->TapKey(key);
    }
    // How far the player goes in 30 frames with `key` held.
    float WalkWith(int key)
    {
        const Vec3 start = player->position;
        game->SetKey(key, true);
        game->Step(30);
        game->SetKey(key, false);
        game->Step();
        return player->position.x - start.x;
    }

    const ScratchFolder folder{"tavok-comfort"};
    std::unique_ptr<GameHarness> game;
    FpsCamera* camera = nullptr;
    Player* player = nullptr;
};

TEST_F(ComfortTest, TheSecondPageIsReachedAndLeftByItsEntries)
{
    OpenSecondPage();
    ClickEntry(*game, "Back");
    EXPECT_EQ(game->Menu()->page, 0);
    EXPECT_FALSE(game->Menu()->titleButton->decided);
    ClickEntry(*game, "Accessibility");
    ASSERT_EQ(game->Menu()->page, 1);
    // Closed from the second page by the pad's Start (Escape there goes back a page).
    VirtualPad pad;
    game->Step();
    for (const bool down : {true, false}) {
        pad.SetButton(SDL_CONTROLLER_BUTTON_START, down);
        game->Step();
    }
    ASSERT_NE(game->Top(), game->Menu());
    game->TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game->Menu()->page, 0) << "every pause starts on the first page";
}

TEST_F(ComfortTest, ADoubleClickOnALinkTurnsOnePageAndNeverLeavesTheGame)
{
    // As fast as a double-click can be: down, up, down, up on four frames in a row.
    const auto doubleClickOn = [this](const UIBase& entry) {
        game->MoveMouse(static_cast<int>(entry.position.x) + 20, static_cast<int>(entry.position.y) + 20);
        for (int click = 0; click < 2; ++click) {
            game->SetMouseButtons(kit::MOUSE_LEFT);
            game->Step();
            game->SetMouseButtons(0);
            game->Step();
        }
    };
    OpenSecondPage();
    doubleClickOn(*game->Menu()->previousPage);
    ASSERT_EQ(game->Top(), game->Menu());
    EXPECT_FALSE(game->Menu()->titleButton->decided) << "the second click left the game";
    EXPECT_EQ(game->Menu()->page, 0);
    doubleClickOn(*game->Menu()->nextPage);
    EXPECT_EQ(game->Menu()->page, 1) << "the second click turned the page back";
}

TEST_F(ComfortTest, InvertedLookTurnsTheOtherWay)
{
    const auto pitchTurnOfANudgeDown = [this] {
        const float before = camera->pitch;
        game->MoveMouse(960, 590);
        game->Step();
        game->MoveMouse(960, 540);
        game->Step();
        return camera->pitch - before;
    };
    const float normal = pitchTurnOfANudgeDown();
    OpenSecondPage();
    ClickEntry(*game, "InvertY");
    CloseMenu();
    const float inverted = pitchTurnOfANudgeDown();
    EXPECT_LT(normal, 0.0f) << "down looks down";
    EXPECT_NEAR(inverted, -normal, 1e-5f);
}

TEST_F(ComfortTest, FieldOfViewChangesTheProjectionAtOnce)
{
    // A point 100 ahead of the eye and 30 to the side: its distance from the picture's centre
    // goes as 1 / tan(half the vertical angle).
    const auto offCentre = [this] {
        const Vec3 ahead{camera->facing.x, 0.0f, camera->facing.z};
        const Vec3 side{ahead.z, 0.0f, -ahead.x};
        const Vec3 eye = camera->position;
        float x = 0, y = 0;
        const Vec3 p = eye + camera->facing * 100.0f + side * 30.0f;
        EXPECT_TRUE(kit::WorldToScreen(kit::Vec3{p.x, p.y, p.z}, &x, &y));
        return std::hypot(x - 960.0f, y - 540.0f);
    };
    const float at60 = offCentre();
    OpenSecondPage();
    DragParam(*game, "FieldOfView", 30);
    ASSERT_EQ(Settings::Get()->fieldOfView, 90);
    CloseMenu();
    const float at90 = offCentre();
    EXPECT_NEAR(at90 / at60, std::tan(kPi / 6) / std::tan(kPi / 4), 1e-3f);
}

TEST_F(ComfortTest, AReboundKeyWalksAndTheOldOneNoLongerDoesAcrossARestart)
{
    OpenSecondPage();
    Rebind(KeyAction::Forward, kit::KEY_UP);
    CloseMenu();
    EXPECT_EQ(WalkWith(kit::KEY_W), 0.0f);
    EXPECT_GT(WalkWith(kit::KEY_UP), 5.0f);

    // Saved with the settings when the menu closed; the next game reads them at start.
    Start();
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Forward), kit::KEY_UP);
    EXPECT_EQ(WalkWith(kit::KEY_W), 0.0f);
    EXPECT_GT(WalkWith(kit::KEY_UP), 5.0f);
}

TEST_F(ComfortTest, EscapeCancelsAUsedKeySwapsAndThePauseKeyIsNeverLeftUnbound)
{
    OpenSecondPage();
    Rebind(KeyAction::Use, kit::KEY_ESCAPE);
    EXPECT_EQ(game->Top(), game->Menu()) << "Escape cancelled the rebinding, not the pause";
    EXPECT_FALSE(game->Menu()->IsListening());
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Use), kit::KEY_E);

    Rebind(KeyAction::Backward, kit::KEY_W);
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Backward), kit::KEY_W);
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Forward), kit::KEY_S);

    // The pause key moves to P; taking P for walking hands the pause the walking key.
    Rebind(KeyAction::Pause, kit::KEY_P);
    EXPECT_EQ(game->Top(), game->Menu()) << "the new pause key went to the list";
    Rebind(KeyAction::Forward, kit::KEY_P);
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Pause), kit::KEY_S);
    game->TapKey(kit::KEY_S);
    EXPECT_NE(game->Top(), game->Menu()) << "the pause key closes the menu from the second page";
    game->TapKey(kit::KEY_S);
    ASSERT_EQ(game->Top(), game->Menu());
    game->TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game->Top(), game->Menu()) << "Escape is no longer the pause key";
    CloseMenu();
    EXPECT_GT(WalkWith(kit::KEY_P), 5.0f);
    game->TapKey(kit::KEY_S);
    ASSERT_EQ(game->Top(), game->Menu());

    ClickEntry(*game, "Accessibility");
    ClickEntry(*game, "DefaultKeys");
    EXPECT_EQ(Settings::Get()->keys.Write(), KeyBindings().Write());
    CloseMenu();   // with Escape, the pause key again
}

TEST_F(ComfortTest, KeysArePositionsSoAnAzertyKeyboardWalksWithTheSameFingers)
{
    // On AZERTY the key where QWERTY has W prints Z: SDL reports its position and the letter.
    const auto push = [](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_W;
        event.key.keysym.sym = SDLK_z;
        SDL_PushEvent(&event);
    };
    const Vec3 start = player->position;
    push(true);
    game->Step(30);
    push(false);
    game->Step();
    EXPECT_GT(player->position.x - start.x, 5.0f);
}

TEST(ComfortStory, ReducedFlashingChangesTheTitleLampAtMostThreeTimesInAnySecond)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new TitleScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    auto* lamp = FindObject<BlinkingLight>(game, ObjTag::Light);
    ASSERT_NE(lamp, nullptr);
    // Held inside a one-second flicker period, the lamp's most restless state.
    const auto mostChangesInASecond = [&] {
        std::vector<bool> states;
        for (int i = 0; i < 300; ++i) {
            lamp->period = 1.0f;
            lamp->timer = 0.5f;
            game.Step();
            states.push_back(lamp->flicker);
        }
        int most = 0;
        for (size_t first = 0; first + 60 < states.size(); ++first) {
            int changes = 0;
            for (size_t i = first + 1; i <= first + 60; ++i) changes += states[i] != states[i - 1];
            most = std::max(most, changes);
        }
        return most;
    };
    EXPECT_GE(mostChangesInASecond(), 59) << "off, the flicker strobes as it always did";
    game.TapKey(kit::KEY_ESCAPE);
    ClickEntry(game, "Accessibility");
    ClickEntry(game, "ReducedFlashing");
    game.TapKey(kit::KEY_ESCAPE);   // back to the first page
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_NE(game.Top(), game.Menu());
    ASSERT_TRUE(Settings::Get()->reducedFlashing);
    const int most = mostChangesInASecond();
    EXPECT_LE(most, 3);
    EXPECT_GE(most, 2) << "the lamp still dims and recovers";
}

// How each size wraps and fits the band is the text box's own test; here the player's way to it.
TEST(ComfortStory, TextSizeStepsUpInTheMenuAndTheNextTextBoxTypesAtIt)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    game.TapKey(kit::KEY_ESCAPE);
    ClickEntry(game, "Accessibility");
    for (int percent : {125, 150}) {
        ClickEntry(game, "TextSize");
        EXPECT_EQ(Settings::Get()->textSize, percent);
    }
    game.TapKey(kit::KEY_ESCAPE);   // back to the first page
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_NE(game.Top(), game.Menu());

    const char* lines[] = {"\x82\xA0", "/^"};
    const RemarksScript script{lines, 2};
    auto* box = new Remarks(script);
    game.Objects()->Add(box);
    EXPECT_EQ(box->GetTextPercent(), 150);
    EXPECT_EQ(box->GetFontSize(), 36);
    game.Step(10);
    EXPECT_TRUE(box->alive) << "still showing the text, or lost it";
    EXPECT_STREQ(box->Row(0), "\x82\xA0");
}

} // namespace
