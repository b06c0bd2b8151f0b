// A sound that failed to load is reported invalid for ever; the hand-overs that wait for a
// sound to end must not hold the game on a black screen because of it.
#include <gtest/gtest.h>

#include "Object/ObjManager.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "support/GameHarness.h"

namespace {

// The scene's own sound entry left without a handle, as a missing file leaves it.
void LoseSound(SoundSet& sounds, SoundId id) { sounds.Entry(id).handle = -1; }

TEST(MissingSound, PlayOnTheTitleStillStartsTheGame)
{
    HarnessOptions options;
    options.firstScene = [] {
        auto* title = new TitleScene();
        LoseSound(*title->sounds, StartSE);
        return title;
    };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step(10);
    game.Click(200, 705);   // Play
    for (int i = 0; i < 60 * 6 && !dynamic_cast<RoomScene*>(game.Top()); ++i) game.Step();
    EXPECT_NE(dynamic_cast<RoomScene*>(game.Top()), nullptr) << "stuck on the black title";
}

TEST(MissingSound, CaughtWithoutTheGameOverSoundStillReturnsToTheTitle)
{
    HarnessOptions options;
    options.firstScene = [] {
        auto* play = new PlayScene();
        ObjManager::Get()->ClearAll();
        return play;
    };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step();
    auto* escape = dynamic_cast<EscapeScene*>(game.Top());
    ASSERT_NE(escape, nullptr);
    LoseSound(*escape->sounds, GameOverSE);
    // Standing still at the start, the ghost comes; then the fade of about 3.2 s.
    for (int i = 0; i < 60 * 40 && !dynamic_cast<TitleScene*>(game.Top()); ++i) game.Step();
    EXPECT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr) << "stuck on the black escape";
}

} // namespace
