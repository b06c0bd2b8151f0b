// A sound that failed to load is reported invalid for ever; the hand-overs that wait for a
// sound to end must not hold the game on a black screen because of it.
#include <gtest/gtest.h>

#include "Scene/EscapeScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "support/Playthrough.h"

namespace {

// The scene's own sound entry left without a handle, as a missing file leaves it.
void LoseSound(SoundSet& sounds, SoundId id) { sounds.Entry(id).handle = -1; }

TEST(MissingSound, PlayOnTheTitleStillStartsTheGame)
{
    GameHarness game(HarnessOptions::StartingAt([] {
        auto* title = new TitleScene();
        LoseSound(*title->sounds, StartSE);
        return title;
    }));
    ASSERT_TRUE(game.Started());
    ChooseOnTitle(game, kPlayX, kPlayY);
    EXPECT_TRUE(WaitForScene<RoomScene>(game, 60 * 6)) << "stuck on the black title";
}

TEST(MissingSound, CaughtWithoutTheGameOverSoundStillReturnsToTheTitle)
{
    GameHarness game(HarnessOptions::StartingAt(EscapeByLoad));
    ASSERT_TRUE(game.Started());
    game.Step();
    auto* escape = dynamic_cast<EscapeScene*>(game.Top());
    ASSERT_NE(escape, nullptr);
    LoseSound(*escape->sounds, GameOverSE);
    // Standing still at the start, the ghost comes; then the fade of about 3.2 s.
    EXPECT_TRUE(WaitForScene<TitleScene>(game, 60 * 40)) << "stuck on the black escape";
}

} // namespace
