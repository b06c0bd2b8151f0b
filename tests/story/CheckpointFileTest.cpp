// The checkpoint kept in a file: Load resumes the escape in the next run of the program, the
// ending removes it, and a file that is no checkpoint gives none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Menu/Settings.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "support/Playthrough.h"

namespace {

namespace fs = std::filesystem;

// Plays whole games against a checkpoint path in a scratch folder and looks at the file during and
// after them. A test either lets a game write the file or puts one there with Write, then builds a
// game from Options, which carries the same path. What the game read is checked right after its
// start, so the file has to be in place before the GameHarness is built.
class CheckpointFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folders; the
        // removal clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("tavok-checkpoint-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only `folder` exists after SetUp, not its "tavok" subfolder, so a game that saves has to
        // cope with a missing parent.
        path = (folder / "tavok" / "checkpoint").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    HarnessOptions Options(SceneFactory first = CreateFirstScene) const
    {
        HarnessOptions options = HarnessOptions::StartingAt(std::move(first));
        options.checkpointPath = path;
        return options;
    }
    void Write(const std::string& text) const
    {
        // An ofstream makes no folders, so without this the text would be lost silently. The
        // unnamed stream closes at the end of its statement, and the file is complete when Write
        // returns.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder;
    std::string path;
};

TEST_F(CheckpointFile, TheEscapeReachedInOneRunIsWhereLoadResumesTheNext)
{
    {
        // This game ends with its block, before the next one is built, so the two never run
        // together.
        GameHarness game(Options(EscapeByLoad));
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(WaitForScene<EscapeScene>(game, 5));
        EXPECT_TRUE(fs::exists(path)) << "the escape started and wrote nothing";
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        game.Step(60);
    }
    GameHarness game(Options());
    ASSERT_TRUE(game.Started());
    // No scene is held in memory yet, so the Load below has to work from the file.
    EXPECT_EQ(game.Checkpoint()->scene, nullptr);
    ChooseOnTitle(game, kLoadX, kLoadY);
    ASSERT_TRUE(WaitForScene<EscapeScene>(game)) << "Load after a restart did not resume the escape";
    game.Step(2);
    // From the escape's start: the player where a new escape puts him, the ghost waiting.
    const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    ASSERT_NE(player, nullptr);
    EXPECT_LT(Length(player->position), 1.0f);
    EXPECT_NE(game.Objects()->FirstOfTag(ObjTag::Ghost), nullptr);
}

TEST_F(CheckpointFile, TheEndingRemovesItAndLoadThenStartsANewGame)
{
    Write("Checkpoint=escape\n");
    GameHarness game(Options([] { return new Ending(); }));
    ASSERT_TRUE(game.Started());
    // Shows that the file was read, so that its absence later is a real change.
    ASSERT_TRUE(game.Checkpoint()->HasEscape());
    Autopilot pilot(game);
    game.Step(2);
    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(WaitForScene<TitleScene>(game, 5));
    EXPECT_FALSE(fs::exists(path)) << "the ending left the checkpoint file";
    ChooseOnTitle(game, kLoadX, kLoadY);
    EXPECT_TRUE(WaitForScene<RoomScene>(game));
}

TEST_F(CheckpointFile, AFileThatIsNoCheckpointGivesNoneAndOneLine)
{
    const struct {
        const char* name;
        // A std::string because the binary row holds zero bytes: built with its length it keeps
        // all 16, while the bare literal would stop after 8.
        std::string text;
        bool escape;
        int lines;   // on stderr
    } cases[] = {
        {"written by the game", "# Tavok's checkpoint\nCheckpoint=escape\n", true, 0},
        {"hand-written, CRLF", "Checkpoint = escape\r\n", true, 0},
        {"empty", "", false, 1},
        {"cut short", "Checkpoint=esc", false, 1},
        {"another scene", "Checkpoint=room\n", false, 1},
        {"the settings file", "Bgm=150\nBloom=on\n", false, 1},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        testing::internal::CaptureStderr();
        {
            // The game is destroyed before the capture is read, so lines printed while it shuts
            // down count too.
            GameHarness game(Options());
            ASSERT_TRUE(game.Started());
            EXPECT_EQ(game.Checkpoint()->HasEscape(), c.escape);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.lines) << said;
        // A complaint has to name the file, so that a player can find it.
        if (c.lines) {
            EXPECT_NE(said.find(path), std::string::npos) << said;
        }
    }
    // A folder where the file should be, and no file at all.
    fs::remove(path);
    // The last case's file had to go first: a folder cannot be made where a file stands.
    fs::create_directories(path);
    testing::internal::CaptureStderr();
    {
        GameHarness game(Options());
        EXPECT_FALSE(game.Checkpoint()->HasEscape());
    }
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    fs::remove_all(path);
    testing::internal::CaptureStderr();
    {
        GameHarness game(Options());
        EXPECT_FALSE(game.Checkpoint()->HasEscape());
    }
    // A missing file is the ordinary first start, so nothing may be printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CheckpointFile, AFolderThatCannotBeWrittenKeepsItForTheRunAndSaysSoOnce)
{
    // A file where the folder should be: nothing can be made below it, even as root.
    std::ofstream(folder / "blocked") << "x";
    path = (folder / "blocked" / "checkpoint").string();
    testing::internal::CaptureStderr();
    GameHarness game(Options(EscapeByLoad));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitForScene<EscapeScene>(game, 5));
    game.Step(2);
    ChooseBackToTitle(game);
    ChooseOnTitle(game, kLoadX, kLoadY);
    ASSERT_TRUE(WaitForScene<EscapeScene>(game)) << "the run lost its checkpoint";
    // The escape has been entered twice by now, once at the start and once through Load, yet one
    // line is all that may appear.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot save the checkpoint"), std::string::npos) << said;
}

} // namespace
