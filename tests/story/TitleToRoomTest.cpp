// The first steps of a new game: the title's Play entry leads to the room, with its
// monologue on screen and the player held still until it ends; the bed leads on to the house.
#include <gtest/gtest.h>

#include "Object/ObjManager.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "kit/Sound.h"
#include "support/Playthrough.h"

namespace {

TEST(TitleToRoom, PlayFadesOutAndOpensTheRoomWithItsMonologue)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    ASSERT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr);
    game.Step(10);
    game.Click(200, 700);   // Play
    int frames = 0;
    while (!dynamic_cast<RoomScene*>(game.Top()) && frames < 60 * 10) {
        ASSERT_TRUE(game.Step());
        ++frames;
    }
    ASSERT_NE(dynamic_cast<RoomScene*>(game.Top()), nullptr) << "still on the title";
    game.Step(2);
    EXPECT_NE(game.Objects()->FirstOfTag(ObjTag::Remarks), nullptr);
    EXPECT_NE(game.Objects()->FirstOfTag(ObjTag::Player), nullptr);
    EXPECT_NE(game.Objects()->FirstOfTag(ObjTag::UI), nullptr);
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
