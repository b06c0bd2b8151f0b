// The first steps of a new game: the title's Play entry leads to the room, with its
// monologue on screen and the player held still until it ends.
#include <gtest/gtest.h>

#include "Object/ObjManager.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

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

} // namespace
