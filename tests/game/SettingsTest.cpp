// The settings lookups, before and after the pause menu that holds them exists.
#include <gtest/gtest.h>
#include <utility>
#include "Menu/Settings.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

namespace {

TEST(SettingsTest, BeforeThePauseMenuExistsNothingIsSet)
{
    ASSERT_EQ(PauseMenu::Get(), nullptr);
    for (const char* key : {"Camera", "Bloom"}) EXPECT_FALSE(GetFlag(key)) << key;
    for (const char* key : {"Bgm", "SE", "Brightness", "Sensitivity"}) {
        EXPECT_EQ(GetValue(key), -1) << key;
    }
    // The keys are the defaults, and setting changes nothing that is not there.
    EXPECT_EQ(GetBoundKey(KeyAction::Forward), kit::KEY_W);
    EXPECT_EQ(GetBoundKey(KeyAction::Pause), kit::KEY_ESCAPE);
    SetFlag("InvertY", true);
    SetValue("FieldOfView", 90);
    EXPECT_EQ(PauseMenu::Get(), nullptr);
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
    // The comfort settings start where the game has always been.
    EXPECT_FALSE(GetFlag("InvertY"));
    EXPECT_FALSE(GetFlag("ReducedFlashing"));
    EXPECT_EQ(GetValue("FieldOfView"), 60);
    EXPECT_EQ(GetValue("TextSize"), 100);
    EXPECT_FALSE(GetFlag("Captions"));
    EXPECT_FALSE(GetFlag("ChaseAssist"));
    EXPECT_EQ(GetValue("Gamma"), 100);

    // Keys are exact, and a toggle is no parameter nor the other way round.
    EXPECT_FALSE(GetFlag("bloom"));
    EXPECT_FALSE(GetFlag("Bgm"));
    EXPECT_EQ(GetValue("Camera"), -1);
    EXPECT_EQ(GetValue("Volume"), -1);
    EXPECT_EQ(game.Menu()->toggles.size(), 6u);
    EXPECT_EQ(game.Menu()->params.size(), 7u);

    game.Menu()->toggles.at("Bloom")->decided = false;
    game.Menu()->params.at("SE")->value = 42;
    EXPECT_FALSE(GetFlag("Bloom"));
    EXPECT_EQ(GetValue("SE"), 42);

    // The command line's setters: a value is held within its slider.
    SetFlag("InvertY", true);
    EXPECT_TRUE(GetFlag("InvertY"));
    for (const auto& [given, kept] : {std::pair{90, 90}, {20, 50}, {500, 100}}) {
        SetValue("FieldOfView", given);
        EXPECT_EQ(GetValue("FieldOfView"), kept) << given;
    }
    SetValue("Volume", 3);
    SetFlag("bloom", true);
    EXPECT_EQ(game.Menu()->params.size(), 7u);
    EXPECT_FALSE(GetFlag("Bloom"));
}

} // namespace
