// Run by install.sh inside an installed copy (working folder <prefix>/share/tavok/bin, the
// data read-only, XDG_CACHE_HOME set, XDG_CONFIG_HOME not): the game plays through a pause,
// its capture lands in the user's cache folder and its settings in ~/.config/tavok.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "App/GameFolder.h"
#include "Menu/Settings.h"
#include "kit/Folders.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "support/GameHarness.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

TEST(InstalledGame, PausesWithItsCaptureInTheUserCache)
{
    ASSERT_TRUE(HasGameDataAbove(".")) << "not run from an installed copy's bin folder";
    ASSERT_FALSE(kit::IsFolderWritable("../Assets/BackGround")) << "the data is writable";
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    ASSERT_NE(cacheHome, nullptr);
    const fs::path capture = fs::path(cacheHome) / "tavok" / "GameScene.png";
    ASSERT_FALSE(fs::exists(capture));

    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const fs::path settings = fs::path(home) / ".config" / "tavok" / "settings.ini";
    ASSERT_EQ(UserSettingsPath(), settings.string());

    HarnessOptions options;
    options.drawing = true;
    options.settingsPath = UserSettingsPath();
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step(30);
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game.Top(), game.Menu());
    EXPECT_NE(game.App().GetPauseBackground(), -1);
    kit::WaitForBackgroundSaves();   // the capture is written beside the frame
    EXPECT_TRUE(IsNonEmptyFile(capture)) << capture;
    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_NE(game.Top(), game.Menu());
    EXPECT_TRUE(IsNonEmptyFile(settings)) << "no settings saved as the menu closed";
}
