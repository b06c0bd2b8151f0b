// Settings that survive a restart: the file's reading and writing, damaged and hand-edited
// files, the round trip through the pause menu, and a config folder that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Menu/Settings.h"
#include "Menu/SettingsFile.h"
#include "kit/Input.h"
#include "support/GameHarness.h"
#include "support/Playthrough.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are stored, so the result can be compared byte for byte with
// Format(). A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of its
// statement, so the text is on disk before the caller starts a game that reads it. The folder must
// exist already, and a failed write goes unreported.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Must stay declared before `folder`, which is a reference into it: members are initialised in
    // the order of declaration. gtest builds a new fixture for each test, so no test shares this
    // object with another.
    const ScratchFolder scratch{"tavok-settings"};
    const fs::path& folder = scratch.path;
};

TEST_F(SettingsFileTest, TextReadsBackAsWrittenAndKeysThatCouldNotAreRefused)
{
    SettingsFile written;
    written.SetBool("Camera", false);
    written.SetInt("Bgm", -7);
    written.Set("Key.Forward", " W ");
    written.Set("Spaced out", "a = b");
    // None of these could come back from a line of text as the same key: no name at all, a split
    // at the first "=", a comment, two lines, and a leading space that trimming removes.
    for (const char* bad : {"", "a=b", "#Bloom", "line\nbreak", " Bgm"}) written.Set(bad, "1");
    written.Set("Value", "two\nlines");
    // The four are Camera, Bgm, Key.Forward and "Spaced out". The five bad keys and the value with
    // a line break left no entry.
    EXPECT_EQ(written.Entries().size(), 4u);

    SettingsFile read;
    read.Parse(written.Format());
    // Equal entries, with "W" read back below, mean that `written` already held the trimmed "W"
    // before it was formatted. Set trims, not only Parse.
    EXPECT_EQ(read.Entries(), written.Entries());
    EXPECT_EQ(read.GetBool("Camera"), false);
    EXPECT_EQ(read.GetInt("Bgm"), -7);
    EXPECT_EQ(read.Get("Key.Forward"), "W");
    EXPECT_EQ(read.Get("Spaced out"), "a = b");
}

TEST_F(SettingsFileTest, SaveReplacesTheFileWholeAndAFailedSaveLeavesTheOldOne)
{
    // "deeper" does not exist yet, so the first Save has to make it.
    const fs::path path = folder / "deeper" / "settings.ini";
    SettingsFile file;
    file.SetInt("Bgm", 1);
    ASSERT_EQ(file.Save(path.string()), 0) << "the folder is made";
    file.SetInt("Bgm", 2);
    ASSERT_EQ(file.Save(path.string()), 0);
    EXPECT_EQ(ReadText(path), file.Format());
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries in the folder: settings.ini and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1)
        << "no temporary file is left";

    // The temporary file cannot be made: the save fails and the last good file stays.
    fs::create_directories(path.string() + ".tmp");
    // A folder now sits on the temporary file's name. The 3 stays in memory only, and loading the
    // file again gives the 2 of the last good save.
    file.SetInt("Bgm", 3);
    EXPECT_EQ(file.Save(path.string()), -1);
    SettingsFile kept;
    ASSERT_EQ(kept.Load(path.string()), 0);
    EXPECT_EQ(kept.GetInt("Bgm"), 2);

    // `kept` still holds Bgm=2 here, so the empty check after this shows that Load drops old
    // entries even when there is no file. A missing file counts as success, unlike a path that
    // exists and cannot be read.
    EXPECT_EQ(kept.Load((folder / "missing.ini").string()), 0) << "a first start";
    EXPECT_TRUE(kept.Entries().empty());
    EXPECT_EQ(kept.Load(folder.string()), -1) << "a folder is no file";
    EXPECT_TRUE(kept.Entries().empty());
}

// A game whose settings come from `text`, written to `path` first.
struct KeptGame {
    // The text is written inside Options, while the argument for `game` is being worked out, so
    // the file is there before the harness is constructed.
    KeptGame(const fs::path& path, const std::string& text) : game(Options(path, text)) {}
    static HarnessOptions Options(const fs::path& path, const std::string& text)
    {
        WriteText(path, text);
        HarnessOptions options = HarnessOptions::EmptyWorld();
        options.settingsPath = path.string();
        return options;
    }
    GameHarness game;
};

TEST_F(SettingsFileTest, DamagedOrHandEditedFilesClampIgnoreAndNeverFail)
{
    // The literal is split after \x80 because a hex escape takes every hex digit that follows, and
    // the "B" of "Bgm" is one. That byte belongs to the key, so the line does not set Bgm and the
    // default stays.
    static constexpr char kBinary[] = "\0\xff\xfe=\x01\n\x80" "Bgm=5\n\0";
    using Values = std::vector<std::pair<int Settings::*, int>>;
    using Flags = std::vector<std::pair<bool Settings::*, bool>>;
    // Only the fields listed in `values` and `flags` are checked; a case says nothing about the
    // others.
    struct Case {
        std::string text;
        Values values;
        Flags flags;
    };
    const Values defaults{{&Settings::bgm, 150},
                          {&Settings::se, 150},
                          {&Settings::brightness, 60},
                          {&Settings::sensitivity, 220}};
    // Numbers out of range go to the nearest limit: 999 becomes 255, -4 becomes 0, and a number
    // too large for an int still gives the top, 245. Text that is not wholly a number keeps the
    // default, so "12x" is not read as 12 nor "1e3" as 1. A repeated key takes its last value.
    // Keys are case-sensitive ("bgm" is ignored), yet the value "OFF" is accepted.
    const Case cases[] = {
        {"Bgm=999\nSE=-4\nBrightness=0\nSensitivity=100000000000000000000\n",
         {{&Settings::bgm, 255}, {&Settings::se, 0}, {&Settings::brightness, 10},
          {&Settings::sensitivity, 245}},
         {}},
        {"Bgm=abc\nSE=\nBrightness=12x\nSensitivity=1e3\n", defaults, {}},
        {"Camera=maybe\nBloom=OFF\n", {}, {{&Settings::camera, true}, {&Settings::bloom, false}}},
        {"  Bgm =  20  \r\nSE=30\r\n", {{&Settings::bgm, 20}, {&Settings::se, 30}}, {}},
        {"Bgm=1\nBgm=2\n# Bgm=3\nno equals sign\n=5\n", {{&Settings::bgm, 2}}, {}},
        {"bgm=7\nVolume=9\nCamera\n", {{&Settings::bgm, 150}}, {{&Settings::camera, true}}},
        {std::string(kBinary, sizeof kBinary - 1), defaults, {}},
        {"Bgm=40", {{&Settings::bgm, 40}}, {}},   // no line break at the end
        {"FieldOfView=20\nTextSize=175\n", {{&Settings::fieldOfView, 50}, {&Settings::textSize, 150}},
         {}},
    };
    const fs::path path = folder / "settings.ini";
    // The entries a game makes of an empty file: no key of a file adds one.
    size_t toggleCount = 0, paramCount = 0;
    {
        KeptGame plain(path, "");
        ASSERT_TRUE(plain.game.Started());
        toggleCount = plain.game.Menu()->toggles.size();
        paramCount = plain.game.Menu()->params.size();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KeptGame kept(path, c.text);
        ASSERT_TRUE(kept.game.Started());
        const Settings& settings = *Settings::Get();
        for (const auto& [field, value] : c.values) EXPECT_EQ(settings.*field, value);
        for (const auto& [field, on] : c.flags) EXPECT_EQ(settings.*field, on);
        EXPECT_EQ(kept.game.Menu()->toggles.size(), toggleCount) << "an entry was made for a key";
        EXPECT_EQ(kept.game.Menu()->params.size(), paramCount) << "an entry was made for a key";
    }
}

TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaultsAndOneWarning)
{
    const fs::path path = folder / "settings.ini";
    // The path exists, so this is not the silent first start of a missing file.
    fs::create_directories(path);   // there, but no file to read
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.settingsPath = path.string();
    ::testing::internal::CaptureStderr();
    // Constructed between the start and end of the capture, because the settings are loaded while
    // the harness is being made.
    GameHarness game(options);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(Settings::Get()->bgm, 150);
    EXPECT_TRUE(Settings::Get()->bloom);
    // One line break means one line printed, so any other output to stderr would fail this too.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("settings"), std::string::npos) << printed;
}

// Bloom off with a click, Bgm down by 50 with a drag, while the menu is open.
void ChangeBloomAndBgm(GameHarness& game)
{
    ClickEntry(game, "Bloom");
    // From the default of 150 this leaves 100, the value the tests look for afterwards.
    DragParam(game, "Bgm", -50);
}

TEST_F(SettingsFileTest, WhatThePauseMenuHoldsWhenItClosesIsThereAtTheNextStart)
{
    const fs::path path = folder / "tavok" / "settings.ini";
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.settingsPath = path.string();
    {
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        EXPECT_FALSE(fs::exists(path)) << "nothing is written before the menu closes";
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game.Top(), game.Menu());
        ChangeBloomAndBgm(game);
        // Set directly, not through a menu entry, while the menu is open. Closing it must save
        // these as well and not put older values back.
        Settings::Get()->quality = QualityLevel::Low;
        Settings::Get()->keys.SetKey(KeyAction::Forward, kit::KEY_UP);
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_NE(game.Top(), game.Menu());
        ASSERT_TRUE(fs::exists(path));
    }
    const std::string saved = ReadText(path);
    // The line break in each string stops "Bgm=100" from matching a longer number. Untouched
    // settings such as SE are expected too: the file holds them all, not only the changes.
    for (const char* line : {"Bloom=off\n", "Camera=on\n", "Bgm=100\n", "SE=150\n",
                             "Brightness=60\n", "Sensitivity=220\n", "Quality=Low\n",
                             "KeyForward=Up\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " not in\n" << saved;

    // The first game ended with its block, so what this one shows came from the file.
    GameHarness again(options);
    ASSERT_TRUE(again.Started());
    const Settings& settings = *Settings::Get();
    EXPECT_FALSE(settings.bloom);
    EXPECT_EQ(settings.bgm, 100);
    EXPECT_EQ(settings.se, 150);
    EXPECT_EQ(settings.keys.GetKey(KeyAction::Forward), kit::KEY_UP);
    // Loads into the object that `settings` refers to, so the next check sees the new value.
    ASSERT_EQ(LoadSettings(*Settings::Get(), path.string()), 0);
    EXPECT_EQ(settings.quality, QualityLevel::Low) << "the harness fixes it after start; this reads it";
}

TEST_F(SettingsFileTest, TheCommandLinesChoicesLastOneGameUnlessTheMenuChangesThem)
{
    const fs::path path = folder / "settings.ini";
    const std::string saved = "FieldOfView=70\nInvertY=off\nLanguage=ja\nQuality=Low\n"
                              "ReducedFlashing=off\n";
    WriteText(path, saved);
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.settingsPath = path.string();
    options.quality = QualityLevel::Low;   // as the file has it: the harness sets it after start
    // Gives the line back when the file has it, else the whole text, so a failed EXPECT_EQ prints
    // what was really saved.
    auto savedLine = [&path](const std::string& line) {
        const std::string text = ReadText(path);
        return text.find(line + "\n") != std::string::npos ? line : text;
    };
    // An ASSERT in here leaves only the lambda, and the test goes on. `inMenu` has to run between
    // the two taps, since closing the menu is what saves.
    auto openAndClose = [](GameHarness& game, const std::function<void(PauseMenu&)>& inMenu) {
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game.Top(), game.Menu());
        inMenu(*game.Menu());
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_NE(game.Top(), game.Menu());
    };
    {
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        // tavok --invert-y --reduced-flashing --fov 90 --quality high --language en
        SetForThisGameOnly(*Settings::Get(), [](Settings& settings) {
            // Each of the five differs from the file's value, so a leak into the file would show.
            settings.invertY = true;
            settings.reducedFlashing = true;
            settings.fieldOfView = 90;
            settings.quality = QualityLevel::High;
            settings.language = Language::English;
        });
        EXPECT_TRUE(Settings::Get()->invertY);
        EXPECT_EQ(Settings::Get()->fieldOfView, 90);
        EXPECT_EQ(Settings::Get()->language, Language::English);

        openAndClose(game, [](PauseMenu&) {});
        for (const char* line : {"FieldOfView=70", "InvertY=off", "Language=ja", "Quality=Low",
                                 "ReducedFlashing=off"})
            EXPECT_EQ(savedLine(line), line);
        EXPECT_TRUE(Settings::Get()->invertY) << "still this game's";

        // The player moves two of them: those are the player's from now on, even back to
        // what the command line said.
        openAndClose(game, [](PauseMenu& menu) {
            menu.params.at("FieldOfView")->value = 80;
            menu.quality->level = QualityLevel::Medium;
        });
        EXPECT_EQ(savedLine("FieldOfView=80"), "FieldOfView=80");
        EXPECT_EQ(savedLine("Quality=Medium"), "Quality=Medium");
        // 90 is also the command line's value, but the file has to take it now, since the field
        // became the player's with the 80 before.
        openAndClose(game, [](PauseMenu& menu) { menu.params.at("FieldOfView")->value = 90; });
        EXPECT_EQ(savedLine("FieldOfView=90"), "FieldOfView=90");
        // Never moved in the menu, so the file keeps its own value through all three closes.
        EXPECT_EQ(savedLine("InvertY=off"), "InvertY=off");
    }
    GameHarness again(options);
    ASSERT_TRUE(again.Started());
    const Settings& settings = *Settings::Get();
    EXPECT_FALSE(settings.invertY);
    EXPECT_FALSE(settings.reducedFlashing);
    EXPECT_EQ(settings.fieldOfView, 90);
    EXPECT_EQ(settings.language, Language::Japanese);
}

TEST_F(SettingsFileTest, AConfigFolderThatCannotBeWrittenKeepsTheSettingsForTheSessionWithOneWarning)
{
    // A file where the folder should be: no folder can be made there, not even by root.
    WriteText(folder / "tavok", "not a folder");
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.settingsPath = (folder / "tavok" / "settings.ini").string();
    GameHarness game(options);
    // Starts before the capture, so only what the menu prints is counted.
    ASSERT_TRUE(game.Started());
    ::testing::internal::CaptureStderr();
    game.TapKey(kit::KEY_ESCAPE);
    ChangeBloomAndBgm(game);
    game.TapKey(kit::KEY_ESCAPE);
    // Opens the menu again, and the next tap closes it: a second save that fails like the first
    // but must add no second warning.
    game.TapKey(kit::KEY_ESCAPE);
    game.TapKey(kit::KEY_ESCAPE);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_FALSE(Settings::Get()->bloom);
    EXPECT_EQ(Settings::Get()->bgm, 100);
    EXPECT_EQ(ReadText(folder / "tavok"), "not a folder");
}

} // namespace
