// The frame loop: scene replacement and when a scene is freed, the end of the game, the pause
// toggle, frame times, key counters, and the shutdown.
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Chara/KeyHistory.h"
#include "Resource/AssetCache.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "kit/Window.h"
#include "support/GameHarness.h"
#include "support/Playthrough.h"

namespace {

using Log = std::vector<std::string>;

// A scene that logs its updates and draws and hands over to whatever `next` returns.
class ScriptScene : public SceneBase {
public:
    // The log and the deletion counts are held by reference, because they are read after the scene
    // itself has been freed.
    ScriptScene(std::string name, Log& log, std::map<std::string, int>& deleted)
        : name(std::move(name)), log(log), deleted(deleted) {}
    // Counts per name, so a scene freed twice or never shows up in the map.
    ~ScriptScene() override { ++deleted[name]; }

    SceneBase* Update(float dt) override
    {
        log.push_back(name + ":update");
        times.push_back(dt);
        // With no next set the scene returns itself, which keeps it running; a null from next ends
        // the game.
        return next ? next() : this;
    }
    void Draw() override { log.push_back(name + ":draw"); }

    std::string name;
    Log& log;
    std::map<std::string, int>& deleted;
    std::function<SceneBase*()> next;
    std::vector<float> times;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Starts the game with scene "a" first.
    void Start()
    {
        HarnessOptions options;
        // Called by the application while it sets up. The application owns the scene; first only
        // points at it and must not be used once that scene has been replaced and freed.
        options.firstScene = [this] { return first = Make("a"); };
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->Started());
    }
    ScriptScene* Make(const std::string& name) { return new ScriptScene(name, log, deleted); }
    // Leaves the log empty, so each check sees only what happened since the previous one.
    Log TakeLog() { return std::exchange(log, {}); }

    Log log;
    std::map<std::string, int> deleted;
    ScriptScene* first = nullptr;
    // Declared last so that it is destroyed first: the scenes freed with the game still write to
    // deleted, which must be alive then.
    std::unique_ptr<GameHarness> game;
};

TEST_F(ApplicationTest, SceneThatReturnsItselfStaysAndGetsOneFrameTimePerFrame)
{
    Start();
    ASSERT_TRUE(game->Step(3));
    EXPECT_EQ(TakeLog(), (Log{"a:update", "a:draw", "a:update", "a:draw", "a:update", "a:draw"}));
    ASSERT_EQ(game->Scenes().size(), 1u);
    EXPECT_EQ(game->Top(), first);
    // The virtual clock starts with the kit, so the first frame is timed from set-up.
    ASSERT_EQ(first->times.size(), 3u);
    // The three times add up to 0.050 s, which is three frames at 60 per second counted in whole
    // milliseconds.
    EXPECT_FLOAT_EQ(first->times[0], 0.017f);
    EXPECT_FLOAT_EQ(first->times[1], 0.017f);
    EXPECT_FLOAT_EQ(first->times[2], 0.016f);
}

// In the first step a's update returns b, yet a is still drawn, and b is already on top when the
// step ends. b gets its first update in the second step.
TEST_F(ApplicationTest, ReturnedSceneIsDrawnOnceMoreThenReplacesTheTop)
{
    Start();
    ScriptScene* b = Make("b");
    first->next = [b] { return b; };
    ASSERT_TRUE(game->Step());
    EXPECT_EQ(game->Top(), b);
    EXPECT_EQ(game->Scenes().size(), 1u);
    ASSERT_TRUE(game->Step());
    EXPECT_EQ(TakeLog(), (Log{"a:update", "a:draw", "b:update", "b:draw"}));
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}})) << "nothing holds the old scene";
}

// The frame that receives null already reports the end. The second Step adds nothing to the log,
// so the ended scene is not updated again.
TEST_F(ApplicationTest, NullEndsTheLoopAfterThatSceneIsDrawnOnce)
{
    Start();
    first->next = [] { return nullptr; };
    EXPECT_FALSE(game->Step());
    EXPECT_FALSE(game->Step());
    EXPECT_EQ(TakeLog(), (Log{"a:update", "a:draw"}));
}

TEST_F(ApplicationTest, EscapeOpensAndClosesThePauseMenuAndFreezesTheScene)
{
    Start();
    game->Step();
    // Drops the first frame's entries, so the empty log below speaks for the paused frames alone.
    TakeLog();

    game->SetKey(kit::KEY_ESCAPE, true);
    game->Step(3);  // held: toggles once
    ASSERT_EQ(game->Scenes().size(), 2u);
    EXPECT_EQ(game->Top(), game->Menu());
    EXPECT_TRUE(kit::IsCursorEnabled());
    EXPECT_EQ(game->Scenes().front(), first);
    EXPECT_TRUE(TakeLog().empty()) << "the scene below is neither updated nor drawn";

    game->SetKey(kit::KEY_ESCAPE, false);
    game->Step();
    game->TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game->Scenes().size(), 1u);
    EXPECT_EQ(game->Top(), first);
    EXPECT_FALSE(kit::IsCursorEnabled());
    // Both frames come from the tap. The step that released the key still had the menu on top, so
    // it logged nothing, and the tap's first frame already runs the scene.
    EXPECT_EQ(TakeLog(), (Log{"a:update", "a:draw", "a:update", "a:draw"}));
}

TEST_F(ApplicationTest, BackToTitleClosesTheMenuAndTheSceneBelowSeesTheFlagThatFrame)
{
    Start();
    bool sawFlag = false;
    // Reads the flag from inside the scene's own update, which shows that it is still set while
    // the scene runs and not just after the frame.
    first->next = [&] {
        sawFlag = game->Menu()->titleButton->decided;
        return first;
    };
    game->TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game->Top(), game->Menu());
    ClickEntry(*game, "BackToTitle");
    ASSERT_EQ(game->Top(), game->Menu()) << "decided in the menu's update, after the poll";
    ASSERT_TRUE(game->Menu()->titleButton->decided);

    // One frame both removes the menu and updates the scene below it.
    game->Step();
    EXPECT_EQ(game->Top(), first);
    EXPECT_TRUE(sawFlag);
    // Reopening gives a fresh entry.
    game->TapKey(kit::KEY_ESCAPE);
    EXPECT_FALSE(game->Menu()->titleButton->decided);
}

// The frame's key table and the prompts' shared one count alike: up from 1 while down, down
// from -1 while up, each step once per reading; the prompts' table also stops at its limits.
TEST_F(ApplicationTest, KeyCountersCountHeldAndReleasedReadingsAndStopAtTheLimits)
{
    Start();
    KeyHistory& prompts = *KeyHistory::Get();
    // Each pair is the key's state, 1 for down, and the count expected after that reading. Three
    // readings down give 1, 2, 3; the release jumps straight to -1 instead of counting down from
    // 3, and the next press starts again at 1.
    const int expected[][2] = {{1, 1}, {1, 2}, {1, 3}, {0, -1}, {0, -2}, {1, 1}, {0, -1}};
    for (const auto& [down, count] : expected) {
        SCOPED_TRACE(count);
        game->SetKey(kit::KEY_W, down == 1);
        game->Step();
        // Step advances only the frame's table here, since the script scenes hold no prompts. The
        // shared table is polled by hand, once per frame, to keep the two in line.
        prompts.Poll();
        EXPECT_EQ(game->App().GetKeyState(kit::KEY_W), count) << "the frame's table";
        EXPECT_EQ(prompts.Count(kit::KEY_W), count) << "the prompts' table";
    }
    // Starts at the limit, where one more reading would overflow an int. The key is injected
    // directly, so no frame runs in between.
    prompts.counters[kit::KEY_W] = INT_MAX;
    kit::InjectKey(kit::KEY_W, true);
    prompts.Poll();
    EXPECT_EQ(prompts.Count(kit::KEY_W), INT_MAX);
    // The lower limit is INT_MIN + 1, one above the smallest int; a further reading with the key
    // up leaves it there.
    prompts.counters[kit::KEY_W] = INT_MIN + 1;
    kit::InjectKey(kit::KEY_W, false);
    prompts.Poll();
    EXPECT_EQ(prompts.Count(kit::KEY_W), INT_MIN + 1);
}

// Follows one play scene that is left and re-entered through the checkpoint, while every visit to
// it creates a new escape scene.
TEST_F(ApplicationTest, CheckpointKeepsItsSceneUntilLetGoAndShutdownFreesTheRestOnce)
{
    Start();
    ScriptScene* play = Make("play");
    first->next = [play] { return play; };
    // The play scene stores itself and hands over to a new escape each time, as Load expects.
    play->next = [&, play] {
        game->Checkpoint()->scene = play;
        return Make("escape");
    };
    ScriptScene* escape = nullptr;
    // Must be called after each arrival, while an escape scene is on top: every escape is a new
    // object with no next of its own, and the cast relies on the top being a ScriptScene.
    auto toEscape = [&] {
        escape = static_cast<ScriptScene*>(game->Top());
        // Load: back to the stored scene.
        escape->next = [&] { return game->Checkpoint()->scene; };
    };
    // The first step goes from a to play, the second from play to the first escape.
    game->Step(2);
    toEscape();
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}}));
    // Back to the stored play scene, then on to a second escape. The first escape is freed, but
    // play is not, although it has left the stack twice.
    game->Step(2);
    toEscape();
    EXPECT_EQ(game->Top(), escape);
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}, {"escape", 1}}))
        << "the checkpoint keeps the play scene alive";
    // Puts the pause menu on top, so the shutdown has to clear a stack of two scenes as well as
    // the checkpoint.
    game->TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game->Scenes().size(), 2u);

    game.reset();
    // The second escape was on the stack and play was held by the checkpoint alone; each is freed
    // exactly once.
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}, {"escape", 2}, {"play", 1}}));
}

TEST_F(ApplicationTest, SceneLetGoByTheCheckpointIsFreedAtTheNextChange)
{
    Start();
    ScriptScene* play = Make("play");
    ScriptScene* b = Make("b");
    first->next = [play] { return play; };
    play->next = [&, play, b] {
        game->Checkpoint()->scene = play;
        return b;
    };
    b->next = [&] {
        game->Checkpoint()->scene = nullptr;   // the ending lets go of the checkpoint
        return Make("title");
    };
    // From a to play, then from play to b. Only a is freed, because the checkpoint still holds
    // play.
    game->Step(2);
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}}));
    // b clears the checkpoint during its update and hands over to the title. By the end of that
    // same frame both b and play are gone.
    game->Step();
    EXPECT_EQ(deleted, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"play", 1}}));
}

TEST(ApplicationRunTest, ClosingTheWindowEndsRunAndReleasesEverything)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    ASSERT_NE(game.Objects(), nullptr);
    ASSERT_NE(AssetCache::Get(), nullptr);
    ASSERT_NE(game.Checkpoint(), nullptr);
    ASSERT_NE(game.Menu(), nullptr);
    ASSERT_TRUE(game.Step(10));

    // Requested before Run is entered, so that the loop has a reason to return.
    kit::RequestClose();
    game.App().Run();
    EXPECT_EQ(game.Objects(), nullptr);
    EXPECT_EQ(AssetCache::Get(), nullptr);
    EXPECT_EQ(game.Checkpoint(), nullptr);
    EXPECT_EQ(game.Menu(), nullptr);
    EXPECT_FALSE(kit::IsInitialized());
    // Stepping after the shutdown is allowed and reports that the game is over.
    EXPECT_FALSE(game.Step());
}

// Uses Application directly, so that the result of a refused Setup can be checked.
TEST(ApplicationRunTest, FailedStartCreatesNothingAndRunReturnsAtOnce)
{
    Application app;
    kit::Config config = Application::DefaultConfig();
    config.headless = true;
    config.canvasWidth = 0;  // refused by the kit
    bool sceneMade = false;
    EXPECT_EQ(app.Setup(config, [&sceneMade] {
                  sceneMade = true;
                  return nullptr;
              }),
              -1);
    // The flag shows that the scene factory was not even called, which its null result alone could
    // not tell.
    EXPECT_FALSE(sceneMade);
    // These are shared by the whole process, so the checks also rely on earlier tests having shut
    // their games down.
    EXPECT_EQ(ObjManager::Get(), nullptr);
    EXPECT_EQ(AssetCache::Get(), nullptr);
    EXPECT_EQ(PauseMenu::Get(), nullptr);
    // Has to return by itself, since no close was requested here.
    app.Run();
    EXPECT_TRUE(app.GetSceneStack().empty());
    EXPECT_FALSE(app.Frame());
}

} // namespace
