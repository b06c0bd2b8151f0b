// The door's state machine: shut until its prompt is used, opening once the current swing has
// finished, closing while Q is held, and opening again by itself after a close.
#include <gtest/gtest.h>

#include "Chara/Action.h"
#include "Map/Door.h"
#include "Resource/AnimController.h"
#include "game/StandIn.h"
#include "kit/Collision.h"
#include "kit/Input.h"
#include "support/GameHarness.h"
#include "support/VirtualPad.h"

namespace {

class DoorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        door = new Door({50, 0, 0}, {1, 0, 0});
        game.Objects()->Add(door);
        ASSERT_EQ(door->animation->anims.size(), 2u) << "door model or animations missing";
    }
    void AddPlayer(Vec3 at) { game.Objects()->Add(player = new StandIn(ObjTag::Player, at)); }
    // Steps until the current swing has run past its end; the door has then decided what
    // follows (a new swing restarts the time).
    void FinishSwing()
    {
        for (int i = 0; i < 300; ++i) {
            const float before = door->animation->time;
            game.Step();
            if (door->animation->time < before) return;
            if (door->animation->time > door->animation->CurrentTotalTime()) return;
        }
    }
    // Whether the leaf (or frame) stands in the middle of the doorway.
    bool Blocks() const
    {
        kit::SphereHits hits;
        kit::QuerySphere(door->collisionModel, Vec3{50, 10, 0}, 3.0f, &hits);
        return !hits.triangles.empty();
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
    Door* door = nullptr;
    StandIn* player = nullptr;
};

TEST_F(DoorTest, StartsShutAndOnlyItsPromptOpensIt)
{
    EXPECT_EQ(door->tag, ObjTag::Furniture);
    EXPECT_EQ(door->state, DoorState::Closed);
    EXPECT_EQ(door->animation->current, Door::ClosingSwing);
    EXPECT_EQ(door->animation->time, door->animation->CurrentTotalTime());
    EXPECT_EQ(door->prompt->position, (Vec3{50, 20, 0}));
    EXPECT_EQ(door->collisionModel, -1) << "no collision before the first update";

    AddPlayer({20, 0, 0});
    game.SetKey(kit::KEY_Q, true);
    game.Step(10);
    EXPECT_EQ(door->state, DoorState::Closed) << "Q never opens a door";
    EXPECT_TRUE(Blocks());
    // The prompt keeps one unit from the door towards the player.
    EXPECT_EQ(door->prompt->position, (Vec3{49, 20, 0}));
    game.SetKey(kit::KEY_Q, false);

    door->prompt->visible = false;   // used
    game.Step();
    EXPECT_EQ(door->state, DoorState::Opening);
    EXPECT_EQ(door->animation->current, Door::OpeningSwing);
    FinishSwing();
    EXPECT_FALSE(Blocks()) << "the open leaf has swung out of the doorway";
}

TEST_F(DoorTest, QClosesOnlyAFinishedOpeningAndTheDoorThenReopensByItself)
{
    AddPlayer({20, 0, 0});
    game.Step();
    door->prompt->visible = false;
    game.Step();
    ASSERT_EQ(door->state, DoorState::Opening);

    game.SetKey(kit::KEY_Q, true);
    game.Step(5);
    EXPECT_EQ(door->state, DoorState::Opening) << "a swing in progress is not interrupted";
    FinishSwing();
    EXPECT_EQ(door->state, DoorState::Closing);
    EXPECT_EQ(door->animation->current, Door::ClosingSwing);

    // Q still held when the close ends: the door reopens and closes again in that update.
    FinishSwing();
    EXPECT_EQ(door->state, DoorState::Closing);
    EXPECT_EQ(door->animation->time, 0.0f);
    game.SetKey(kit::KEY_Q, false);

    FinishSwing();
    EXPECT_EQ(door->state, DoorState::Opening) << "the prompt stays used";
    EXPECT_EQ(door->animation->current, Door::OpeningSwing);
}

TEST_F(DoorTest, ThePadsBClosesItAsQDoes)
{
    VirtualPad pad;
    AddPlayer({20, 0, 0});
    game.Step();
    door->prompt->visible = false;
    game.Step();
    FinishSwing();
    ASSERT_EQ(door->state, DoorState::Opening);
    pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    game.Step();
    EXPECT_EQ(door->state, DoorState::Closing);
}

TEST_F(DoorTest, OpenedBySceneWithoutAPlayerItSwingsOpenAndStays)
{
    game.Step();
    door->Open();
    EXPECT_EQ(door->state, DoorState::Opening);
    EXPECT_FALSE(door->prompt->visible);
    game.Step(10);
    const float time = door->animation->time;
    door->Open();   // already opening: nothing restarts
    EXPECT_EQ(door->animation->time, time);

    game.SetKey(kit::KEY_Q, true);
    FinishSwing();
    game.Step(10);
    EXPECT_EQ(door->state, DoorState::Opening) << "without a player nothing changes state";
    EXPECT_FALSE(Blocks());
}

} // namespace
