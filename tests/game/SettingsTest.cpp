// The settings value: its defaults, the process-wide one the game reads, the pause menu as a
// view of it, and its rows through settings.ini.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <variant>

#include "Menu/Settings.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The value belongs to the running game: the pointer is checked as null before a harness exists,
// valid while one runs and null again after.
TEST(SettingsTest, TheGameReadsOneSettingsValueThatStartsAtTheDefaults)
{
    EXPECT_EQ(Settings::Get(), nullptr);
    {
        // The braces end the harness before the last check, so its destruction is what must clear
        // the pointer.
        GameHarness game{HarnessOptions::EmptyWorld()};
        ASSERT_TRUE(game.Started());
        const Settings& settings = *Settings::Get();
        EXPECT_TRUE(settings.camera);
        EXPECT_TRUE(settings.bloom);
        EXPECT_EQ(settings.bgm, 150);
        EXPECT_EQ(settings.se, 150);
        EXPECT_EQ(settings.brightness, 60);
        EXPECT_EQ(settings.sensitivity, 220);
        EXPECT_EQ(settings.language, Language::Japanese) << "no settings file: none is read";
        // The comfort settings start where the game has always been.
        EXPECT_FALSE(settings.invertY);
        EXPECT_FALSE(settings.reducedFlashing);
        EXPECT_EQ(settings.fieldOfView, 60);
        EXPECT_EQ(settings.textSize, 100);
        // Bindings are compared in their written form, against a freshly made KeyBindings.
        EXPECT_EQ(settings.keys.Write(), KeyBindings().Write());
    }
    EXPECT_EQ(Settings::Get(), nullptr) << "gone with the game";
}

TEST(SettingsTest, ThePauseMenuShowsAndChangesTheSettingsThemselves)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    Settings& settings = *Settings::Get();
    PauseMenu& menu = *game.Menu();
    // Nothing tells the menu about these two writes, so a menu holding its own copy would still
    // show the defaults, 150 and Japanese.
    settings.se = 42;
    settings.language = Language::English;
    EXPECT_EQ(menu.params.at("SE")->value, 42);
    EXPECT_EQ(menu.language->language, Language::English);

    // A click on "Bloom" turns the setting off.
    game.TapKey(kit::KEY_ESCAPE);
    // Checked first, because a click without the menu on top would go to another scene and prove
    // nothing.
    ASSERT_EQ(game.Top(), game.Menu());
    game.Click(820, 380);
    EXPECT_FALSE(settings.bloom);
    // Both switches start on, so a camera still on shows that the click reached one row only.
    EXPECT_TRUE(settings.camera);
}

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps line endings as they were written. A file that can't be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A value of the row's kind other than its default.
void SetOtherThanDefault(const SettingRow& row, Settings& settings)
{
    // The row's field is a variant of member pointers. The lambda is compiled once for each kind,
    // and `if constexpr` keeps only the assignment that fits it. The last branch takes any
    // remaining type as Language, so a new kind of setting needs its own branch.
    std::visit(
        [&](auto field) {
            using Value = std::remove_reference_t<decltype(settings.*field)>;
            if constexpr (std::is_same_v<Value, bool>)
                settings.*field = row.defaultValue == 0;
            else if constexpr (std::is_same_v<Value, int>)
                settings.*field = row.defaultValue == row.maxValue ? row.minValue : row.maxValue;
            else if constexpr (std::is_same_v<Value, QualityLevel>)
                settings.*field = NextQuality(static_cast<QualityLevel>(row.defaultValue));
            else
                settings.*field = NextLanguage(static_cast<Language>(row.defaultValue));
        },
        row.field);
}

bool SameValue(const SettingRow& row, const Settings& a, const Settings& b)
{
    return std::visit([&](auto field) { return a.*field == b.*field; }, row.field);
}

TEST(SettingsTest, EveryRowComesBackFromTheFileItWasSavedTo)
{
    // The process id keeps test processes running side by side out of each other's file.
    const fs::path path = fs::temp_directory_path() /
                          ("tavok-rows-" + std::to_string(getpid()) + ".ini");
    for (const SettingRow& row : kSettingRows) {
        SCOPED_TRACE(row.key);
        Settings changed;
        SetOtherThanDefault(row, changed);
        // If the changed value equalled the default, a load that read nothing would pass too.
        ASSERT_FALSE(SameValue(row, changed, Settings()));
        ASSERT_EQ(SaveSettings(changed, path.string()), 0);
        // Starts at the defaults, so the changed value can only have come from the file.
        Settings read;
        ASSERT_EQ(LoadSettings(read, path.string()), 0);
        EXPECT_TRUE(SameValue(row, read, changed));
    }
    fs::remove(path);
}

TEST(SettingsTest, TheDefaultsAreSavedWithThePlayersKeysAndValues)
{
    // The file as players have it: the same keys and words, in key order.
    const fs::path path = fs::temp_directory_path() /
                          ("tavok-defaults-" + std::to_string(getpid()) + ".ini");
    Settings defaults;
    ASSERT_EQ(SaveSettings(defaults, path.string()), 0);
    // The whole text is compared, so a renamed key, another order or a changed default fails here.
    // Keys sort by byte: SE comes before Sensitivity because capital E sorts before small e.
    EXPECT_EQ(ReadText(path),
              "# Tavok's settings, saved when the pause menu closes.\n"
              "Bgm=150\nBloom=on\nBrightness=60\nCamera=on\nCaptions=off\nChaseAssist=off\n"
              "FieldOfView=60\nGamma=100\nInvertY=off\n"
              "KeyBackward=S\nKeyCloseDoors=Q\nKeyForward=W\nKeyLeft=A\nKeyPause=Escape\n"
              "KeyRight=D\nKeyUse=E\nLanguage=ja\nQuality=Auto\nReducedFlashing=off\nSE=150\n"
              "Sensitivity=220\nTextSize=100\n");
    fs::remove(path);
}

} // namespace
