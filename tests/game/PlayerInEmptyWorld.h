// A player and its first-person camera in an empty world, one frame run: the view along +x.
#pragma once
#include <gtest/gtest.h>

#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "support/GameHarness.h"

class PlayerInEmptyWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        game.Objects()->Add(camera = new FpsCamera());
        game.Objects()->Add(player = new Player());
        game.Step();
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
    FpsCamera* camera = nullptr;
    Player* player = nullptr;
};
