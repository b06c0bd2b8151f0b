// The story played by keyboard and mouse alone, from the title to the ending and back, and
// the chase lost and resumed with Load.
#include <gtest/gtest.h>

#include "App/CheckpointSlot.h"
#include "Chara/GhostWalkGim.h"
#include "Map/Chair.h"
#include "Object/ObjManager.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"

namespace {

constexpr int kPlayX = 200, kPlayY = 705;
constexpr int kLoadX = 200, kLoadY = 785;
// The fades take about 3.2 s; the sounds they wait on are a few seconds at most.
constexpr int kHandOverFrames = 60 * 12;

template <typename SceneType> bool WaitForScene(GameHarness& game, int frames = kHandOverFrames)
{
    for (int i = 0; i < frames && !dynamic_cast<SceneType*>(game.Top()); ++i) {
        if (!game.Step()) return false;
    }
    return dynamic_cast<SceneType*>(game.Top()) != nullptr;
}

template <typename T> T* FindObject(GameHarness& game, ObjTag tag)
{
    for (int i = 0; ObjBase* object = game.Objects()->NthOfTag(tag, i); ++i) {
        if (auto* found = dynamic_cast<T*>(object)) return found;
    }
    return nullptr;
}

// Title -> entry clicked -> the next scene.
void ChooseOnTitle(GameHarness& game, int x, int y)
{
    game.Step(10);
    game.Click(x, y);
}

// Starts the game at the escape the way Load does: a play scene reached with an empty world
// passes straight to a new escape and becomes the checkpoint.
HarnessOptions StartAtEscape()
{
    HarnessOptions options;
    options.firstScene = [] {
        auto* play = new PlayScene();
        ObjManager::Get()->ClearAll();
        return play;
    };
    return options;
}

bool RunTheEscape(GameHarness& game, Autopilot& pilot)
{
    // Weaving between the tables of the hall; the two shut doors are opened on the way.
    if (!pilot.WalkThrough({{40, 0, 0}, {55, 0, 0}, {170, 0, 0}})) return false;
    pilot.UsePrompt();
    game.Step(30);
    if (!pilot.WalkThrough({{187, 0, 0}, {206, 0, -3}, {226, 0, -3}, {236, 0, 3}, {375, 0, 3},
                            {385, 0, 0}, {495, 0, 0}, {510, 0, 11}, {530, 0, 11}, {545, 0, 1},
                            {625, 0, 3}, {640, 0, -5}, {660, 0, -5}, {742, 0, 0}}))
        return false;
    pilot.UsePrompt();
    game.Step(30);
    if (!pilot.WalkTo({759, 0, 0})) return false;
    // On into the goal room, which ends the chase itself once the player is well inside.
    for (int i = 0; i < 60 * 3 && !dynamic_cast<Ending*>(game.Top()); ++i)
        pilot.SteerFrame({800, 0, 0}, true);
    game.SetKey(kit::KEY_W, false);
    return true;
}

TEST(Story, TitleToEndingAndBackThenLoadStartsANewGame)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);

    ChooseOnTitle(game, kPlayX, kPlayY);
    ASSERT_TRUE(WaitForScene<RoomScene>(game)) << "Play did not leave the title";

    // The room: the monologue holds the player still, then the bed.
    game.Step(2);
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(pilot.WalkTo({42, 0, 14})) << pilot.Failure();
    pilot.UsePrompt();
    ASSERT_TRUE(WaitForScene<PlayScene>(game)) << "the bed's fade did not lead to the house";

    // The house: its monologue, the first door, the chair room.
    game.Step(2);
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(pilot.WalkTo({8, 0, 0})) << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);
    const Chair* chair = FindObject<Chair>(game, ObjTag::Furniture);
    ASSERT_TRUE(pilot.WalkThrough({{22, 0, 0}, {60, 0, 0}})) << pilot.Failure();
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->state, Chair::Moved) << "the chair did not move aside";
    // Back from the door at x 110: its leaf swings into this room.
    ASSERT_TRUE(pilot.WalkTo({89, 0, 0})) << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);

    // Round the corner the walking ghost sets off and vanishes behind the wall.
    ASSERT_TRUE(pilot.WalkThrough({{110, 0, 0}, {121, 0, 0}, {121, 0, 20}})) << pilot.Failure();
    const GhostWalkGim* ghost = FindObject<GhostWalkGim>(game, ObjTag::Ghost);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->walking) << "the walking ghost did not set off";
    EXPECT_TRUE(pilot.RunUntil([&] { return !game.Objects()->FirstOfTag(ObjTag::Ghost); }, 60 * 10))
        << "the walking ghost is still there";

    // Through the far door to the man.
    ASSERT_TRUE(pilot.WalkThrough({{121, 0, 66}, {14, 0, 66}})) << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);
    ASSERT_TRUE(pilot.WalkThrough({{0, 0, 66}, {-22, 0, 66}, {-45, 0, 36}})) << pilot.Failure();
    ASSERT_TRUE(pilot.TurnToward({-55, 0, 30})) << pilot.Failure();
    pilot.UsePrompt();
    ASSERT_TRUE(pilot.RunUntil([&] { return game.Objects()->FirstOfTag(ObjTag::Remarks); }, 60 * 5))
        << "the man did not speak";
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(WaitForScene<EscapeScene>(game, 60 * 20)) << "the man did not die";
    EXPECT_NE(game.Checkpoint()->scene, nullptr);

    // The chase, won.
    game.Step(2);
    ASSERT_TRUE(RunTheEscape(game, pilot)) << pilot.Failure();
    ASSERT_TRUE(WaitForScene<Ending>(game, 60)) << "the goal room did not end the chase";

    game.Step(2);
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(WaitForScene<TitleScene>(game, 5)) << "the epilogue did not lead to the title";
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
