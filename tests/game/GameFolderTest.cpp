// Where the game runs: the working folder when the data is one level up from it, otherwise the
// executable's folder when the data is one level up from that.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "App/GameFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class GameFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A game tree (data beside bin/), a tree with only the assets, and an empty folder.
        for (const char* dir : {"game/Assets", "game/SourceCode", "game/bin", "half/Assets",
                                "half/bin", "elsewhere/sub"})
            fs::create_directories(root / dir);
    }

    const ScratchFolder scratch{"tavok-folders"};
    const fs::path& root = scratch.path;
};

TEST_F(GameFolder, ChoosesTheFirstFolderWithTheDataAbove)
{
    struct Case {
        const char* current;
        const char* executable;
        const char* expected;
    };
    const Case cases[] = {
        {"game/bin", "elsewhere/sub", "game/bin"},   // started the usual way
        {"elsewhere/sub", "game/bin", "game/bin"},   // from another folder or a launcher
        {"game/Assets", "game/bin", "game/Assets"},  // any folder one level below the data
        {"half/bin", "game/bin", "game/bin"},        // shaders missing: not the game's folder
        {"elsewhere/sub", "half/bin", "elsewhere/sub"},
        {"elsewhere/sub", "", "elsewhere/sub"},      // the system did not say
    };
    for (const Case& c : cases) {
        const fs::path executable = *c.executable ? root / c.executable : fs::path();
        EXPECT_EQ(ChooseGameFolder(root / c.current, executable), root / c.expected)
            << c.current << " / " << c.executable;
    }
}

TEST_F(GameFolder, DataAboveMustBeFolders)
{
    fs::create_directories(root / "files/bin");
    std::ofstream(root / "files/Assets") << "not a folder";
    fs::create_directories(root / "files/SourceCode");
    EXPECT_FALSE(HasGameDataAbove(root / "files/bin"));
    EXPECT_TRUE(HasGameDataAbove(root / "game/bin"));
}

} // namespace
