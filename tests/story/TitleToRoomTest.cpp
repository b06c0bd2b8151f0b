// The title's entries and the first steps of a new game: Exit ends the program, Play leads to
// the room, with its monologue on screen and the player held still until it ends; the bed
// leads on to the house.
#include <gtest/gtest.h>

#include "Object/ObjManager.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "kit/Sound.h"
#include "support/Playthrough.h"
#include "support/VirtualPad.h"

namespace {

TEST(TitleEntries, ExitEndsTheProgramOnTheFrameItIsDecided)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Step(10);
    game.MoveMouse(kExitX, kExitY);
    game.SetMouseButtons(kit::MOUSE_LEFT);
    ASSERT_TRUE(game.Step()) << "pressing alone ended the game";
    game.SetMouseButtons(0);
    EXPECT_FALSE(game.Step()) << "the release over Exit did not end the game that frame";
    EXPECT_EQ(game.Top(), nullptr);
}

TEST(TitleEntries, PressedOutsideDraggedOntoAnEntryAndReleasedThereDecidesIt)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    auto* title = dynamic_cast<TitleScene*>(game.Top());
    ASSERT_NE(title, nullptr);
    game.Step(10);
    game.MoveMouse(kPlayX + 300, kPlayY);   // right of every entry
    game.SetMouseButtons(kit::MOUSE_LEFT);
    game.Step();
    game.MoveMouse(kPlayX, kPlayY);          // onto Play with the button still down
    game.Step();
    EXPECT_FALSE(title->entries[Select::Play]->decided) << "decided before the release";
    game.SetMouseButtons(0);
    game.Step();
    EXPECT_TRUE(title->entries[Select::Play]->decided);
    EXPECT_TRUE(WaitForScene<RoomScene>(game)) << "Play did not lead to the room";
}

// Down to Play and choose it, by the pad or by the keys; in the fade that follows nothing else
// can be chosen, and the chosen entry no longer glows.
TEST(TitleEntries, OnceAnEntryIsChosenNeitherThePadNorTheKeysChooseAnother)
{
    for (const bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "pad" : "keys");
        GameHarness game;
        ASSERT_TRUE(game.Started());
        VirtualPad pad;
        auto* title = dynamic_cast<TitleScene*>(game.Top());
        ASSERT_NE(title, nullptr);
        // Down for one frame, up for one; false once the game has ended.
        const auto press = [&](SDL_GameControllerButton button, int key) {
            if (byPad) pad.SetButton(button, true);
            else game.SetKey(key, true);
            const bool running = game.Step();
            pad.SetButton(button, false);
            game.SetKey(key, false);
            return game.Step() && running;
        };
        game.Step(60 * 4);   // the entries have faded in: a focused one glows
        ASSERT_TRUE(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, kit::KEY_DOWN));
        ASSERT_TRUE(title->entries[Select::Play]->fade->highlighted);
        ASSERT_TRUE(title->entries[Select::Play]->focused);
        ASSERT_TRUE(press(SDL_CONTROLLER_BUTTON_A, kit::KEY_RETURN));
        ASSERT_TRUE(title->entries[Select::Play]->decided);
        EXPECT_FALSE(title->entries[Select::Play]->fade->highlighted) << "the chosen entry glows";

        for (int i = 0; i < 3; ++i) ASSERT_TRUE(press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, kit::KEY_DOWN));
        ASSERT_TRUE(press(SDL_CONTROLLER_BUTTON_A, kit::KEY_RETURN)) << "Exit was chosen in the fade";
        for (const auto& entry : title->entries) {
            EXPECT_FALSE(entry->focused);
            EXPECT_FALSE(entry->fade->highlighted);
        }
        EXPECT_FALSE(title->entries[Select::Exit]->decided);
        EXPECT_TRUE(WaitForScene<RoomScene>(game)) << "Play did not lead to the room";
    }
}

TEST(TitleToRoom, PlayFadesOutAndOpensTheRoomWithItsMonologueHoldingThePlayer)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    ASSERT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr);
    ChooseOnTitle(game, kPlayX, kPlayY);
    ASSERT_TRUE(WaitForScene<RoomScene>(game)) << "still on the title";
    game.Step(2);
    ASSERT_NE(game.Objects()->FirstOfTag(ObjTag::Remarks), nullptr) << "no monologue";

    // W held for two seconds while the text is up moves the player not at all.
    Autopilot pilot(game);
    const Vec3 start = pilot.PlayerPosition();
    game.SetKey(kit::KEY_W, true);
    game.Step(120);
    ASSERT_NE(game.Objects()->FirstOfTag(ObjTag::Remarks), nullptr);
    EXPECT_EQ(pilot.PlayerPosition(), start) << "the player walked during the monologue";
    game.SetKey(kit::KEY_W, false);

    // Once the text is read, the same key walks.
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    game.SetKey(kit::KEY_W, true);
    game.Step(30);
    game.SetKey(kit::KEY_W, false);
    EXPECT_GT(Length(pilot.PlayerPosition() - start), 5.0f) << "the player is still held";
}

TEST(TitleToRoom, TheRoomsAmbiencePlaysOnIntoTheHouse)
{
    HarnessOptions options;
    options.firstScene = [] { return new RoomScene(); };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    const int ambience = static_cast<RoomScene*>(game.Top())->sounds->Entry(InDoorSE).handle;
    ASSERT_NE(ambience, -1);

    Autopilot pilot(game);
    game.Step(2);
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(pilot.WalkTo({42, 0, 14})) << pilot.Failure();
    pilot.UsePrompt();
    ASSERT_TRUE(WaitForScene<PlayScene>(game));
    game.Step(2);
    EXPECT_EQ(kit::GetSoundState(ambience), 1) << "the room, freed, took its ambience with it";
}

} // namespace
