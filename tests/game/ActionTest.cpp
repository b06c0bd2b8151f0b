// The E prompt: range, fading, and which of two prompts a single press uses (the key table
// all prompts share is counted with the frame's own, in the application's tests).
#include <gtest/gtest.h>

#include "Chara/Action.h"
#include "Chara/KeyHistory.h"
#include "game/StandIn.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

namespace {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        game.Objects()->Add(player = new StandIn(ObjTag::Player, {0, 0, 0}));
    }
    Action* AddPrompt(Vec3 point)
    {
        auto* prompt = new Action(point);
        game.Objects()->Add(prompt);
        return prompt;
    }
    int ECount() const { return KeyHistory::Get()->Count(kit::KEY_E); }

    GameHarness game{HarnessOptions::EmptyWorld()};
    StandIn* player = nullptr;
};

TEST_F(ActionTest, FloatsTwentyAboveItsPointAndFadesWithThePlayersDistance)
{
    Action& prompt = *AddPrompt({0, 0, 0});
    EXPECT_EQ(prompt.position, (Vec3{0, 20, 0}));
    EXPECT_EQ(prompt.tag, ObjTag::UI);
    game.Step(11);   // filed, then ten updates in range: 10 frames of 80 per second
    EXPECT_NEAR(prompt.fade->alpha, 80.0f * 0.167f, 0.01f);
    EXPECT_TRUE(prompt.fade->active);

    // Exactly 30 away counts as out of range: it fades out and does not listen.
    player->position = {30, 20, 0};
    game.SetKey(kit::KEY_E, true);
    game.Step(20);
    EXPECT_LT(prompt.fade->alpha, 0.0f);
    EXPECT_TRUE(prompt.visible);
}

TEST_F(ActionTest, EHeldWhileWalkingIntoRangeUsesThePromptOnceOnly)
{
    Action& prompt = *AddPrompt({0, 0, 0});
    player->position = {100, 0, 0};
    game.SetKey(kit::KEY_E, true);
    game.Step(5);   // out of range: the table is not polled
    EXPECT_TRUE(prompt.visible);
    player->position = {10, 0, 0};
    game.Step();
    EXPECT_FALSE(prompt.visible);
    EXPECT_EQ(ECount(), 1);
    game.Step(3);
    EXPECT_EQ(ECount(), 4) << "holding E does not repeat";
}

TEST_F(ActionTest, OfTwoPromptsInRangeOnlyTheFirstCanSeeAPress)
{
    Action& first = *AddPrompt({0, 0, 0});
    Action& second = *AddPrompt({20, 0, 0});
    game.Step(2);
    game.TapKey(kit::KEY_E);
    EXPECT_FALSE(first.visible);
    EXPECT_TRUE(second.visible) << "the second poll of the frame counts 2";

    // The used prompt still polls while in range and so still takes the press.
    game.TapKey(kit::KEY_E);
    EXPECT_TRUE(second.visible);

    // Out of the first one's range, the second sees the press.
    player->position = {30, 0, 0};
    game.Step();
    game.TapKey(kit::KEY_E);
    EXPECT_FALSE(second.visible);
}

} // namespace
