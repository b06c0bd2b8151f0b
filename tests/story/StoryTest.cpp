// The story played by keyboard and mouse alone, from the title to the ending and back, and
// the chase lost and resumed with Load.
#include <gtest/gtest.h>

#include "App/CheckpointSlot.h"
#include "Object/ObjManager.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "support/Playthrough.h"

namespace {

TEST(Story, TitleToEndingAndBackThenLoadStartsANewGame)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);
    ASSERT_EQ(PlayTitleToTitle(game, pilot), "");
    EXPECT_EQ(game.Checkpoint()->scene, nullptr);

    // The checkpoint is gone: Load starts a new game.
    ChooseOnTitle(game, kLoadX, kLoadY);
    EXPECT_TRUE(WaitForScene<RoomScene>(game));
}

TEST(Story, CaughtInTheEscapeFadesToTitleAndLoadResumesTheEscape)
{
    GameHarness game(StartAtEscape());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitForScene<EscapeScene>(game, 5));
    SceneBase* checkpoint = game.Checkpoint()->scene;
    ASSERT_NE(checkpoint, nullptr);

    // Standing still, the ghost comes.
    Autopilot pilot(game);
    ASSERT_TRUE(pilot.RunUntil(
        [&] {
            const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
            return player && !player->visible;
        },
        60 * 60))
        << "the ghost never caught the player";
    auto* escape = dynamic_cast<EscapeScene*>(game.Top());
    ASSERT_NE(escape, nullptr);
    game.Step(60);
    EXPECT_GT(escape->fade->alpha, 0.0f) << "no fade after the capture";
    EXPECT_FALSE(escape->sounds->Entry(GameOverSE).playOnce) << "the game-over sound was not played";
    ASSERT_TRUE(WaitForScene<TitleScene>(game));

    ChooseOnTitle(game, kLoadX, kLoadY);
    ASSERT_TRUE(WaitForScene<EscapeScene>(game)) << "Load did not resume the escape";
    EXPECT_EQ(game.Checkpoint()->scene, checkpoint);
    game.Step(2);
    EXPECT_NEAR(pilot.PlayerPosition().x, 0.0f, 0.5f) << "not at the start of the escape";
}

} // namespace
