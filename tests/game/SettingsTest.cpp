// The settings lookups, before and after the pause menu that holds them exists.
#include <gtest/gtest.h>
#include "Menu/Settings.h"
#include "support/GameHarness.h"

namespace {

TEST(SettingsTest, BeforeThePauseMenuExistsNothingIsSet)
{
    ASSERT_EQ(PauseMenu::Get(), nullptr);
    for (const char* key : {"Camera", "Bloom"}) EXPECT_FALSE(GetFlag(key)) << key;
    for (const char* key : {"Bgm", "SE", "Brightness", "Sensitivity"}) {
        EXPECT_EQ(GetValue(key), -1) << key;
    }
}

TEST(SettingsTest, StartAtTheirDefaultsAndUnknownKeysCreateNothing)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(GetFlag("Camera"));
    EXPECT_TRUE(GetFlag("Bloom"));
    EXPECT_EQ(GetValue("Bgm"), 150);
    EXPECT_EQ(GetValue("SE"), 150);
    EXPECT_EQ(GetValue("Brightness"), 60);
    EXPECT_EQ(GetValue("Sensitivity"), 220);

    // Keys are exact, and a toggle is no parameter nor the other way round.
    EXPECT_FALSE(GetFlag("bloom"));
    EXPECT_FALSE(GetFlag("Bgm"));
    EXPECT_EQ(GetValue("Camera"), -1);
    EXPECT_EQ(GetValue("Volume"), -1);
    EXPECT_EQ(game.Menu()->toggles.size(), 2u);
    EXPECT_EQ(game.Menu()->params.size(), 4u);

    game.Menu()->toggles.at("Bloom")->decided = false;
    game.Menu()->params.at("SE")->value = 42;
    EXPECT_FALSE(GetFlag("Bloom"));
    EXPECT_EQ(GetValue("SE"), 42);
}

} // namespace
