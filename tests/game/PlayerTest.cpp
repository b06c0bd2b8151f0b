// The player's walking: keys relative to the view, the carried-over direction, footsteps,
// head bob, the freeze while a text box is up, the catch by a ghost within 12 units, and the
// player's and the ghost's pace, and the walls that stop them, at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Chara/FpsCamera.h"
#include "Chara/Ghost.h"
#include "Chara/Player.h"
#include "Menu/Button.h"
#include "Scene/Remarks.h"
#include "game/StandIn.h"
#include "kit/Input.h"
#include "game/PlayerInEmptyWorld.h"
#include "Map/Map.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"

namespace {

class PlayerTest : public PlayerInEmptyWorld {
protected:

    // Holds exactly these keys for `frames` frames.
    void Walk(std::initializer_list<int> keys, int frames = 1)
    {
        for (int key : {kit::KEY_W, kit::KEY_A, kit::KEY_S, kit::KEY_D}) game.SetKey(key, false);
        for (int key : keys) game.SetKey(key, true);
        game.Step(frames);
    }
    bool FootstepsPlaying() const { return player->sounds->IsPlaying(PlayerWalkSE) == 1; }
};

TEST_F(PlayerTest, StandsWithNoKeyAndWalksAlongTheViewAtTwentyUnitsASecond)
{
    Walk({}, 3);
    EXPECT_EQ(player->position, (Vec3{0, 0, 0}));
    EXPECT_EQ(player->velocity, (Vec3{0, 0, 0}));
    EXPECT_EQ(player->facing, (Vec3{1, 0, 0}));
    EXPECT_FALSE(FootstepsPlaying());

    Walk({kit::KEY_W}, 60);   // one second
    EXPECT_NEAR(player->position.x, 20.0f, 0.01f);
    EXPECT_TRUE(FootstepsPlaying());
    // A diagonal is no faster than a single key.
    Walk({kit::KEY_W, kit::KEY_D}, 30);
    EXPECT_NEAR(Length(player->velocity), 20.0f * 0.017f, 0.02f);
    EXPECT_LT(player->position.z, 0.0f) << "D walks to the right of the view, -z";

    Walk({});
    EXPECT_EQ(player->velocity, (Vec3{0, 0, 0}));
    EXPECT_FALSE(FootstepsPlaying()) << "the first step without a key stops the loop";
}

TEST_F(PlayerTest, OnSecondLongFramesTheGhostStillArrivesAtItsStartAndTakesUpTheChase)
{
    // 13 units a frame from 45 away: a ghost that walked on past (0, 0, 0) would swing
    // between 6 and 7 units either side of it for ever.
    auto* ghost = new Ghost();
    game.Objects()->Add(ghost);
    game.Step();
    ghost->waitTimer = -1.0f;
    for (int frame = 0; frame < 8 && ghost->approaching; ++frame) ghost->Update(1.0f);
    EXPECT_FALSE(ghost->approaching);
}

TEST_F(PlayerTest, TheInputDirectionIsCarriedOverFromFrameToFrame)
{
    Walk({kit::KEY_W}, 10);
    // The first S frame cancels the carried-over W: no step, and the direction is dropped.
    const Vec3 before = player->position;
    Walk({kit::KEY_S});
    EXPECT_EQ(player->position, before);
    EXPECT_EQ(player->inputDirection, (Vec3{0, 0, 0}));
    Walk({kit::KEY_S});
    EXPECT_LT(player->position.x, before.x) << "from the next frame on it walks back";

    // With a zero direction, opposing keys leave the player standing with the footsteps on.
    Walk({kit::KEY_W});   // cancels the walk back
    const Vec3 standing = player->position;
    Walk({kit::KEY_W, kit::KEY_S}, 5);
    EXPECT_EQ(player->position, standing);
    EXPECT_TRUE(FootstepsPlaying());

    // After walking and letting go, W and S walk on in the old direction, and a new single
    // key first walks between the old direction and its own.
    Walk({kit::KEY_S}, 5);
    Walk({});
    const Vec3 stopped = player->position;
    Walk({kit::KEY_W, kit::KEY_S}, 5);
    EXPECT_LT(player->position.x, stopped.x);
    Walk({kit::KEY_A});
    EXPECT_NEAR(player->inputDirection.x, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(player->inputDirection.z, std::sqrt(0.5f), 1e-5f);
}

TEST_F(PlayerTest, HeadBobRaisesOnlyTheEyeInHalfSineHumps)
{
    Walk({kit::KEY_W});   // the first walking step: no bob yet
    EXPECT_EQ(player->bobPhase, 0.0f);
    EXPECT_EQ(camera->position.y, 22.5f);
    // A hump is pi / 5 s (about 38 frames) of sin(phase) over the eye: up to a unit above it;
    // on the frame the phase passes pi it dips by at most sin(5 dt), then it is back at 22.5
    // for one frame and the next hump starts.
    std::vector<int> restarts;
    float highest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        Walk({kit::KEY_W});
        const float lift = camera->position.y - 22.5f;
        EXPECT_GE(lift, -0.09f);
        EXPECT_LE(lift, 1.0f);
        highest = std::max(highest, lift);
        EXPECT_EQ(player->position.y, 0.0f);
        if (lift == 0.0f) restarts.push_back(frame);
    }
    EXPECT_GT(highest, 0.99f);
    ASSERT_GE(restarts.size(), 2u);
    EXPECT_NEAR(restarts[1] - restarts[0], 38, 1) << "frames from one hump's start to the next";

    // With "Camera" off the eye stays at 22.5 and the phase keeps its value.
    Settings::Get()->camera = false;
    const float kept = player->bobPhase;
    Walk({kit::KEY_W}, 5);
    EXPECT_EQ(camera->position.y, FpsCamera::kEyeHeight);
    EXPECT_EQ(player->bobPhase, kept);
}

TEST_F(PlayerTest, ATextBoxHoldsThePlayerFromTheNextFrame)
{
    game.Objects()->Add(new Remarks(0));
    game.Step();   // filed at the end of this pass
    Walk({kit::KEY_W});
    EXPECT_FALSE(player->canMove);
    const Vec3 held = player->position;
    Walk({kit::KEY_W}, 10);
    EXPECT_EQ(player->position, held);
}

TEST_F(PlayerTest, AGhostCloserThanTwelveCatchesThePlayer)
{
    // The camera, at the eye 22.5 above the player at the origin, turns to 18 above the
    // ghost's feet.
    struct Case {
        Vec3 ghost;
        bool caught;
        Vec3 face;
    };
    const Case cases[] = {
        {{12, 0, 0}, false, {}},      // exactly 12 does not catch
        {{0, 12, 0}, false, {}},      // full three-dimensional distance
        {{11.99f, 0, 0}, true, {11.99f, -4.5f, 0}},
        {{6, 6, 6}, true, {6, 1.5f, 6}},
    };
    game.Step();   // the camera takes its place over the player
    ASSERT_EQ(camera->position, (Vec3{0, 22.5f, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ghost.x << ", " << c.ghost.y << ", " << c.ghost.z);
        player->visible = true;
        player->canMove = true;
        StandIn ghost(ObjTag::Ghost, c.ghost);
        player->OnHit(ghost);
        EXPECT_EQ(!player->visible, c.caught);
        EXPECT_EQ(player->canMove, !c.caught);
        if (c.caught) {
            EXPECT_NEAR(camera->facing.x, c.face.x, 1e-5f) << "the camera turns to the ghost's face";
            EXPECT_NEAR(camera->facing.y, c.face.y, 1e-5f);
            EXPECT_NEAR(camera->facing.z, c.face.z, 1e-5f);
        }
    }
    // A player that cannot move this frame is not caught again.
    player->visible = true;
    player->canMove = false;
    StandIn close(ObjTag::Ghost, {1, 0, 0});
    player->OnHit(close);
    EXPECT_TRUE(player->visible);
}

// The bedroom's walls and floor, its camera along +x, the player at the origin and a chasing
// ghost 20 units behind it, run at a chosen frame rate on the virtual clock.
class WalkingAtAFrameRate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        game.Objects()->Add(new Map(Map::kRoom));
        game.Objects()->Add(new FpsCamera());
        game.Objects()->Add(player = new Player());
        game.Objects()->Add(ghost = new Ghost());
        ghost->position = {-20.0f, 0.0f, 0.0f};
        ghost->waitTimer = -1.0f;
        ghost->approaching = false;   // chasing
        ghost->moving = true;
        game.Step();   // files them
    }
    void TearDown() override { kit::ClearInjectedInput(); }

    // Frames of whole milliseconds that add up to `seconds` at `fps` frames a second.
    void Run(int fps, float seconds)
    {
        const int frames = static_cast<int>(seconds * fps + 0.5f);
        int elapsed = 0;
        for (int i = 1; i <= frames; ++i) {
            const int due = i * 1000 / fps;
            kit::AdvanceVirtualClock(due - elapsed);
            elapsed = due;
            ASSERT_TRUE(game.App().Frame());
        }
    }

    // The world's own collision pass, as the room, play and escape scenes run it.
    class CollidingScene : public SceneBase {
    public:
        SceneBase* Update(float dt) override
        {
            ObjManager::Get()->UpdateAll(dt);
            ObjManager::Get()->CollideAll();
            return this;
        }
        void Draw() override {}
    };
    GameHarness game{HarnessOptions::StartingAt([] { return new CollidingScene(); })};
    Player* player = nullptr;
    Ghost* ghost = nullptr;
};

TEST_F(WalkingAtAFrameRate, OneSecondWalksTheSameDistanceAtAnyFrameRate)
{
    for (int fps : {60, 30, 10, 5}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        player->position = {0.0f, 0.0f, 0.0f};
        ghost->position = {-20.0f, 0.0f, 0.0f};
        game.SetKey(kit::KEY_W, true);
        Run(fps, 1.0f);
        game.SetKey(kit::KEY_W, false);
        EXPECT_NEAR(player->position.x, 20.0f, 0.1f);
        EXPECT_NEAR(player->position.z, 0.0f, 0.01f);
        // The ghost chases the player along +x at 13 units a second.
        EXPECT_NEAR(ghost->position.x, -7.0f, 0.1f);
        EXPECT_NEAR(ghost->position.z, 0.0f, 0.01f);
        EXPECT_NEAR(player->position.y, 0.0f, 1e-3f) << "the floor holds the player";
    }
}

TEST_F(WalkingAtAFrameRate, AWallStillStopsThePlayerAndTheGhostOnSlowFrames)
{
    // The west wall stands at x = -25: a body of radius 3 stops short of it, however long
    // the frames that walk it there.
    for (int fps : {5, 1}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        player->position = {0.0f, 0.0f, 0.0f};
        ghost->position = {-10.0f, 0.0f, -20.0f};
        ghost->approaching = true;   // glides on to its target, the player or not
        ghost->target = {-100.0f, 0.0f, -20.0f};
        game.SetKey(kit::KEY_S, true);
        Run(fps, 3.0f);
        game.SetKey(kit::KEY_S, false);
        EXPECT_GT(player->position.x, -25.0f);
        EXPECT_LT(player->position.x, -20.0f);
        EXPECT_GT(ghost->position.x, -25.0f);
        EXPECT_LT(ghost->position.x, -20.0f);
    }
}

} // namespace
