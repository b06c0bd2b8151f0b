// Traps a player could fall into on the way through the story, each reached by keyboard and
// mouse: the pause menu's return to the title from the chase and the epilogue, footsteps and
// head bob that outlive the walking, the walking ghost's hold, and the first frame of a scene
// drawn from the camera of the scene before.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Chara/FpsCamera.h"
#include "Chara/GhostWalkGim.h"
#include "Chara/Player.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Camera.h"
#include "kit/Input.h"
#include "kit/Sound.h"
#include "support/Playthrough.h"

namespace {

constexpr Vec3 kByTheBed{42, 0, 14};
// Where the walking ghost sets off as the player comes round the corner.
constexpr Vec3 kRoundTheCorner{121, 0, 20};

using Reach = std::function<bool(GameHarness&, Autopilot&)>;

Player* ThePlayer(GameHarness& game) { return FindObject<Player>(game, ObjTag::Player); }

// The room's monologue read, the player by the bed.
bool ToTheBed(GameHarness& game, Autopilot& pilot)
{
    game.Step(2);
    return pilot.ClickThroughText() && pilot.WalkTo(kByTheBed);
}

// The house's monologue read, its first two doors opened, and round the corner where the
// walking ghost sets off.
bool ToTheWalkingGhost(GameHarness& game, Autopilot& pilot)
{
    game.Step(2);
    if (!pilot.ClickThroughText() || !pilot.WalkTo({8, 0, 0})) return false;
    pilot.UsePrompt();
    game.Step(60);
    if (!pilot.WalkThrough({{22, 0, 0}, {60, 0, 0}, {89, 0, 0}})) return false;
    pilot.UsePrompt();
    game.Step(60);
    if (!pilot.WalkThrough({{110, 0, 0}, {121, 0, 0}, kRoundTheCorner})) return false;
    const GhostWalkGim* ghost = FindObject<GhostWalkGim>(game, ObjTag::Ghost);
    return ghost && ghost->walking;
}

// Every sound handle the cache has handed out that is still alive.
std::vector<int> LiveSounds()
{
    std::vector<int> live;
    for (int handle : AssetCache::Get()->duplicates) {
        if (kit::GetSoundState(handle) != -1) live.push_back(handle);
    }
    return live;
}

TEST(StoryTraps, BackToTitleLeavesTheChaseAndTheEpilogueAndLoadStillResumesTheChase)
{
    struct Case {
        const char* name;
        Reach reach;
    };
    const Case cases[] = {
        {"chase",
         [](GameHarness& game, Autopilot&) { return WaitForScene<EscapeScene>(game, 5) && game.Step(120); }},
        {"epilogue",
         [](GameHarness& game, Autopilot& pilot) {
             return WaitForScene<EscapeScene>(game, 5) && game.Step(2) && RunTheEscape(game, pilot) &&
                    WaitForScene<Ending>(game, 60) && game.Step(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(HarnessOptions::StartingAt(EscapeByLoad));
        ASSERT_TRUE(game.Started());
        Autopilot pilot(game);
        ASSERT_TRUE(c.reach(game, pilot)) << pilot.Failure();
        SceneBase* checkpoint = game.Checkpoint()->scene;
        ASSERT_NE(checkpoint, nullptr);
        const std::vector<int> sounds = LiveSounds();
        ASSERT_FALSE(sounds.empty());

        ChooseBackToTitle(game);
        ASSERT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr) << "still in the " << c.name;
        for (int handle : sounds) EXPECT_EQ(kit::GetSoundState(handle), -1) << "not released";
        for (ObjTag tag : {ObjTag::Player, ObjTag::Ghost, ObjTag::Remarks})
            EXPECT_EQ(game.Objects()->CountOfTag(tag), 0) << "objects left from the " << c.name;
        EXPECT_EQ(game.Checkpoint()->scene, checkpoint);

        ChooseOnTitle(game, kLoadX, kLoadY);
        EXPECT_TRUE(WaitForScene<EscapeScene>(game)) << "Load did not resume the chase";
    }
}

TEST(StoryTraps, FootstepsAndBobStopWheneverThePlayerIsNotActuallyMoving)
{
    // Each case reaches its moment with W held and returns the footstep loop to listen to.
    struct Case {
        const char* name;
        HarnessOptions options;
        std::function<int(GameHarness&, Autopilot&)> reach;
    };
    const Case cases[] = {
        // W held from the start: one step before the monologue holds him.
        {"a line on screen", HarnessOptions::StartingAt([] { return new RoomScene(); }),
         [](GameHarness& game, Autopilot&) {
             game.SetKey(kit::KEY_W, true);
             game.Step(3);
             return ThePlayer(game)->sounds->Entry(PlayerWalkSE).handle;
         }},
        {"caught", HarnessOptions::StartingAt(EscapeByLoad),
         [](GameHarness& game, Autopilot& pilot) {
             game.Step(3);
             for (int i = 0; i < 60 * 20 && ThePlayer(game)->visible; ++i) {
                 const ObjBase* ghost = game.Objects()->FirstOfTag(ObjTag::Ghost);
                 pilot.SteerFrame(ghost ? ghost->position : Vec3{}, true);
             }
             game.SetKey(kit::KEY_W, true);
             return ThePlayer(game)->visible ? -1 : ThePlayer(game)->sounds->Entry(PlayerWalkSE).handle;
         }},
        // Walking into the bed through the fade; the house's monologue then holds the new player.
        {"the scene ending", HarnessOptions::StartingAt([] { return new RoomScene(); }),
         [](GameHarness& game, Autopilot& pilot) {
             if (!ToTheBed(game, pilot)) return -1;
             const int steps = ThePlayer(game)->sounds->Entry(PlayerWalkSE).handle;
             game.SetKey(kit::KEY_W, true);
             pilot.UsePrompt();
             if (kit::GetSoundState(steps) != 1 || !WaitForScene<PlayScene>(game)) return -1;
             game.Step(3);
             return steps;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(c.options);
        ASSERT_TRUE(game.Started());
        Autopilot pilot(game);
        const int steps = c.reach(game, pilot);
        ASSERT_NE(steps, -1) << pilot.Failure();
        const Vec3 held = ThePlayer(game)->position;
        bool silent = true, level = true;
        for (int frame = 0; frame < 60; ++frame) {
            game.Step();
            silent = silent && kit::GetSoundState(steps) != 1;
            level = level && game.Objects()->FirstOfTag(ObjTag::Camera)->position.y == FpsCamera::kEyeHeight;
        }
        EXPECT_TRUE(silent) << "footsteps";
        EXPECT_TRUE(level) << "head bob";
        EXPECT_EQ(ThePlayer(game)->position, held);
        game.SetKey(kit::KEY_W, false);
    }
}

TEST(StoryTraps, AfterTheWalkingGhostHasVanishedThePlayerGoesOn)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new PlayScene(); }));
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);
    ASSERT_TRUE(ToTheWalkingGhost(game, pilot)) << pilot.Failure();
    const GhostWalkGim* ghost = FindObject<GhostWalkGim>(game, ObjTag::Ghost);
    ASSERT_TRUE(pilot.RunUntil([&] { return !ghost->visible; }, 60 * 3)) << "it did not vanish";
    ASSERT_TRUE(ghost->alive) << "gone before its footsteps ended";

    // Nobody can outrun it round the corner: the player is put where it walks, as if he had.
    Player* player = ThePlayer(game);
    player->position = ghost->position + Vec3{-6, 0, -3};
    for (int frame = 0; FindObject<GhostWalkGim>(game, ObjTag::Ghost) && frame < 60 * 5; ++frame) {
        pilot.SteerFrame(ghost->position, true);
        ASSERT_TRUE(player->visible) << "caught by a ghost that has vanished, frame " << frame;
    }
    EXPECT_TRUE(pilot.WalkTo({60, 0, 65})) << pilot.Failure();
}

TEST(StoryTraps, TheFirstFrameOfEachPlayableSceneIsDrawnFromItsOwnCamera)
{
    // Each case stops once the scene is on top, before its first frame.
    struct Case {
        const char* name;
        HarnessOptions options;
        Reach reach;
    };
    const Case cases[] = {
        {"room, after the title", HarnessOptions{},
         [](GameHarness& game, Autopilot&) {
             ChooseOnTitle(game, kPlayX, kPlayY);
             return WaitForScene<RoomScene>(game);
         }},
        {"house, after the bed", HarnessOptions::StartingAt([] { return new RoomScene(); }),
         [](GameHarness& game, Autopilot& pilot) {
             if (!ToTheBed(game, pilot)) return false;
             pilot.UsePrompt();
             return WaitForScene<PlayScene>(game);
         }},
        {"chase, as Load resumes it", HarnessOptions::StartingAt(EscapeByLoad),
         [](GameHarness& game, Autopilot&) { return WaitForScene<EscapeScene>(game, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(c.options);
        ASSERT_TRUE(game.Started());
        Autopilot pilot(game);
        ASSERT_TRUE(c.reach(game, pilot)) << pilot.Failure();
        game.Step();
        const ObjBase* camera = game.Objects()->FirstOfTag(ObjTag::Camera);
        ASSERT_NE(camera, nullptr);
        // Two points along the scene's own line of sight both land in the middle of the
        // picture only when the view drawn is that camera's.
        for (float along : {1.0f, 3.0f}) {
            float x = 0, y = 0;
            ASSERT_TRUE(kit::WorldToScreen(camera->position + camera->facing * along, &x, &y));
            EXPECT_NEAR(x, 960.0f, 1.0f);
            EXPECT_NEAR(y, 540.0f, 1.0f);
        }
    }
}

} // namespace
