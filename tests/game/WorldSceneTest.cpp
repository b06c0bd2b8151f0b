// The world as a player meets it: the monologue holds the player until its last wait, then
// W walks along the view the mouse turned, walls, furniture and a shut door stop the body,
// the floor holds it, and E opens the door.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Chara/Action.h"
#include "Scene/RemarksScripts.h"
#include "game/WorldTestScene.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

namespace {

class WorldSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HarnessOptions options;
        options.firstScene = [this] { return scene = new WorldTestScene(); };
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Started());
        ASSERT_NE(scene, nullptr);
        game->Step();   // files the objects
    }

    Remarks* TextBox() const
    {
        return static_cast<Remarks*>(game->Objects()->FirstOfTag(ObjTag::Remarks));
    }

    // Answers every wait with a click until the box is gone; returns the number of waits.
    int ReadThroughMonologue()
    {
        int waits = 0;
        for (int frames = 0; TextBox() && frames < 60 * 30; ++frames) {
            if (TextBox()->IsWaiting()) {
                game->Click(960, 540);
                ++waits;
            } else {
                game->Step();
            }
        }
        game->Step();
        return waits;
    }

    void Hold(int key, int frames)
    {
        game->SetKey(key, true);
        game->Step(frames);
        game->SetKey(key, false);
    }

    Vec3 Feet() const { return scene->player->position; }

    std::unique_ptr<GameHarness> game;
    WorldTestScene* scene = nullptr;
};

TEST_F(WorldSceneTest, TheMonologueTypesWaitsForTheButtonAndHoldsThePlayer)
{
    game->SetKey(kit::KEY_W, true);
    // Line 0 is 30 bytes: fifteen pairs, then the wait that opens line 1. The player takes
    // one step before it first finds the box.
    game->Step();
    const Vec3 held = Feet();
    game->Step(14);
    ASSERT_NE(TextBox(), nullptr);
    EXPECT_EQ(std::string(TextBox()->Row(0)), kRemarksScripts[0].lines[0]);
    game->Step();
    EXPECT_TRUE(TextBox()->IsWaiting());
    game->Step(30);
    EXPECT_TRUE(TextBox()->IsWaiting()) << "only the button ends a wait";
    EXPECT_EQ(Feet().x, held.x);
    EXPECT_EQ(Feet().z, held.z);
    game->SetKey(kit::KEY_W, false);

    EXPECT_EQ(ReadThroughMonologue(), 5);
    EXPECT_EQ(TextBox(), nullptr);
    Hold(kit::KEY_W, 30);
    EXPECT_GT(Feet().x, 8.0f) << "the player walks once the box has gone";
}

TEST_F(WorldSceneTest, KeysWalkRelativeToTheViewAndTheMouseTurnsIt)
{
    ReadThroughMonologue();
    // The walking speed and the turn rate are the player's and the camera's own tests; here
    // the two meet. The pointer 100 pixels right of centre turns the view right (yaw falls),
    // about 0.15 radians a frame.
    for (int i = 0; i < 5; ++i) {
        game->MoveMouse(1060, 540);
        game->Step();
    }
    EXPECT_LT(scene->camera->yaw, -0.5f);
    const Vec3 before = Feet();
    Hold(kit::KEY_W, 60);
    const Vec3 walked = Feet() - before;
    EXPECT_GT(walked.x, 0.0f);
    EXPECT_LT(walked.z, -5.0f) << "W follows the turned view";
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f) << "the floor holds the player";
}

TEST_F(WorldSceneTest, WallsAndFurnitureStopThePlayerAndTheFloorHoldsIt)
{
    ReadThroughMonologue();
    // The west wall stands at x = -25: the body (radius 3) stops short of it.
    Hold(kit::KEY_S, 120);
    const float stopped = Feet().x;
    EXPECT_GT(stopped, -25.0f);
    EXPECT_LT(stopped, -20.0f);
    Hold(kit::KEY_S, 30);
    EXPECT_NEAR(Feet().x, stopped, 0.05f) << "pushing on does not get through";

    // The armchair's front is at z = 20.5; the north wall would be at 35.
    scene->player->position = {10.0f, 0.0f, 0.0f};
    Hold(kit::KEY_A, 120);
    EXPECT_GT(Feet().z, 14.0f);
    EXPECT_LT(Feet().z, 20.5f);

    // Lifted off the floor, the player is stood back on it.
    scene->player->position = {0.0f, 1.5f, 0.0f};
    game->Step();
    EXPECT_NEAR(Feet().y, 0.0f, 1e-3f);
}

TEST_F(WorldSceneTest, AShutDoorStopsThePlayerAndEOpensItToWalkThrough)
{
    ReadThroughMonologue();
    Door& door = *scene->door;
    // Shut: the leaf stops the player in front of it, and Q alone never opens it.
    Hold(kit::KEY_W, 90);
    EXPECT_LT(Feet().x, WorldTestScene::kDoorX - 3.0f);
    EXPECT_GT(Feet().x, WorldTestScene::kDoorX - 6.0f);
    Hold(kit::KEY_Q, 10);
    EXPECT_EQ(door.state, DoorState::Closed);
    EXPECT_TRUE(door.prompt->visible);

    game->TapKey(kit::KEY_E);
    EXPECT_FALSE(door.prompt->visible);
    EXPECT_EQ(door.state, DoorState::Opening);
    game->Step(70);   // the swing takes about a second

    Hold(kit::KEY_W, 60);
    EXPECT_GT(Feet().x, WorldTestScene::kDoorX + 3.0f) << "the open door lets the player by";
    // What Q does to an open door is the door's own tests' business.
}

} // namespace
