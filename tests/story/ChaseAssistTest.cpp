// The chase assist: the ghost of the escape at three quarters of its speed, so a player who
// walks slowly down the long hall keeps his lead.
#include <gtest/gtest.h>

#include "Chara/Ghost.h"
#include "Menu/Settings.h"
#include "Scene/EscapeScene.h"
#include "support/Playthrough.h"

namespace {

// The lead a player walking at `pace` units a second along the hall's clear lane (z 3, x 250
// onwards) still has after four seconds, from 25 units at the start.
float LeadAfterAWalk(bool assist, float pace)
{
    GameHarness game(HarnessOptions::StartingAt(EscapeByLoad));
    EXPECT_TRUE(WaitForScene<EscapeScene>(game, 5));
    game.Step(2);
    Settings::Get()->chaseAssist = assist;
    Ghost* ghost = FindObject<Ghost>(game, ObjTag::Ghost);
    ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    if (!ghost || !player) return -1.0f;
    // Past its wait and its glide to the start: following the player.
    ghost->waitTimer = -1.0f;
    ghost->approaching = false;
    ghost->moving = true;
    ghost->position = {225.0f, 1.2f, 3.0f};
    player->position = {250.0f, 0.0f, 3.0f};
    for (int frame = 0; frame < 60 * 4; ++frame) {
        player->position.x += pace / 60.0f;
        game.Step();
    }
    return player->position.x - ghost->position.x;
}

TEST(ChaseAssist, AStraightSlowWalkDownTheHallKeepsItsLeadOnlyWithTheAssist)
{
    // Slower than the ghost, faster than three quarters of it.
    constexpr float kPace = 11.0f;
    const float unassisted = LeadAfterAWalk(false, kPace);
    const float assisted = LeadAfterAWalk(true, kPace);
    EXPECT_LT(unassisted, 25.0f - 3.0f) << "without the assist the ghost should close in";
    EXPECT_GE(assisted, 25.0f) << "with the assist the ghost should fall behind";
}

} // namespace
