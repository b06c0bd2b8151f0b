// What the kit tells a program about its start: why Init failed, where the program lies and
// where a user's files go, and that no system library writes to the terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "kit/Kit.h"
#include "kit/Folders.h"
#include "kit/Locale.h"
#include "kit/Sound.h"
#include "support/ScopedEnv.h"
#include "support/TestFiles.h"

namespace {

// Everything written to stderr while `run` runs.
template <typename Run>
std::string CaptureStderr(Run run) {
    std::fflush(stderr);
    char path[] = "/tmp/kit-stderr-XXXXXX";
    int file = mkstemp(path);
    int saved = dup(2);
    dup2(file, 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::remove(path);
    return text;
}

TEST(StartUp, InitNamesWhyItFailed) {
    {
        ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
        ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
        kit::Config windowed;
        std::string printed = CaptureStderr([&] { EXPECT_EQ(kit::Init(windowed), -1); });
        EXPECT_STREQ(kit::GetInitError(), "no display");
        // Nothing of the video libraries' own: the game prints the one line.
        EXPECT_EQ(printed, "");
        EXPECT_FALSE(kit::IsInitialized());
    }
    kit::Config badCanvas;
    badCanvas.headless = true;
    badCanvas.canvasWidth = 0;
    EXPECT_EQ(kit::Init(badCanvas), -1);
    EXPECT_STREQ(kit::GetInitError(), "bad canvas size");

    kit::Config headless;
    headless.headless = true;
    headless.drawing = false;
    headless.audio = false;
    ASSERT_EQ(kit::Init(headless), 0);
    EXPECT_STREQ(kit::GetInitError(), "");
    kit::Shutdown();
}

TEST(StartUp, TheSoundDeviceHereIsSilentOnTheTerminal) {
    // This machine may have a device or not: either way the libraries print nothing.
    kit::Config config;
    config.headless = true;
    config.drawing = false;
    std::string printed = CaptureStderr([&] {
        ASSERT_EQ(kit::Init(config), 0);
        kit::Shutdown();
    });
    EXPECT_EQ(printed, "");
}

// Starts with sound asked for and exits 0 when the kit runs on silent: started, no mix rate,
// and a sound that loads and plays for its length as it would with a device.
[[noreturn]] void StartAndPlayWithoutASoundDevice() {
    kit::Config config;
    config.headless = true;
    config.drawing = false;
    if (kit::Init(config) != 0) std::exit(1);
    if (kit::GetMixRate() != 0) std::exit(2);
    const int sound = kit::LoadSound("../Assets/Sound/StartSE.mp3", 1, kit::SOUND_FLAT);
    if (sound == -1) std::exit(3);
    if (kit::PlaySound(sound, kit::PLAY_ONCE) != 0 || kit::GetSoundState(sound) != 1) std::exit(4);
    kit::Shutdown();
    std::exit(0);
}

TEST(StartUp, NoSoundDeviceStartsSilentAndQuietOnTheTerminal) {
    // OpenAL Soft and SDL pick their outputs once a process: a fresh one, with none to reach.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScopedEnv openal("ALSOFT_DRIVERS", "none"), sdl("SDL_AUDIODRIVER", "none");
    EXPECT_EXIT(StartAndPlayWithoutASoundDevice(), ::testing::ExitedWithCode(0), "^$");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(StartUp, UserCacheAndConfigFoldersFollowXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        const char* app;
        std::string expected;  // with <kind> for "cache" or "config"
    };
    const Case cases[] = {
        {"/x/<kind>", "/home/ann", "Tavok", "/x/<kind>/tavok"},
        {std::nullopt, "/home/ann", "Tavok", "/home/ann/.<kind>/tavok"},
        {"", "/home/ann", "Tavok", "/home/ann/.<kind>/tavok"},
        {"relative/<kind>", "/home/ann", "Tavok", "/home/ann/.<kind>/tavok"},  // ignored
        {std::nullopt, std::nullopt, "Tavok", ""},
        {"/x/<kind>", "/home/ann", "", ""},
    };
    const struct {
        const char* kind;
        const char* variable;
        std::string (*folder)(const char*);
    } kinds[] = {{"cache", "XDG_CACHE_HOME", kit::GetUserCacheFolder},
                 {"config", "XDG_CONFIG_HOME", kit::GetUserConfigFolder},
                 {"local/share", "XDG_DATA_HOME", kit::GetUserDataFolder}};
    const auto fill = [](std::string text, const std::string& kind) {
        const size_t at = text.find("<kind>");
        return at == std::string::npos ? text : text.replace(at, 6, kind);
    };
    for (const auto& k : kinds) {
        for (const Case& c : cases) {
            std::optional<std::string> xdgValue;
            if (c.xdg) xdgValue = fill(*c.xdg, k.kind);
            ScopedEnv xdg(k.variable, xdgValue), home("HOME", c.home);
            EXPECT_EQ(k.folder(c.app), fill(c.expected, k.kind)) << k.variable << "="
                                                                 << xdgValue.value_or("(unset)");
        }
    }
}

TEST(StartUp, PreferredLanguageFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> lang, language;
        std::string expected;
    };
    // SDL's reading on Linux: LANG, then LANGUAGE's list; the C locale names no language.
    const Case cases[] = {
        {"ja_JP.UTF-8", std::nullopt, "ja"},
        {"en_GB.UTF-8", "ja", "en"},
        {std::nullopt, "fr:en", "fr"},
        {"C.UTF-8", std::nullopt, ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv lang("LANG", c.lang), language("LANGUAGE", c.language);
        EXPECT_EQ(kit::GetPreferredLanguage(), c.expected) << c.lang.value_or("(unset)");
    }
}

TEST(StartUp, ExecutableFolderHoldsThisProgram) {
    const std::string folder = kit::GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "kit_tests"));
}

TEST(StartUp, WritableFolders) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("kit-writable");
    const fs::path& dir = scratch.path;
    EXPECT_TRUE(kit::IsFolderWritable(dir.c_str()));
    EXPECT_FALSE(kit::IsFolderWritable((dir / "missing").c_str()));
    EXPECT_FALSE(kit::IsFolderWritable(""));
    EXPECT_FALSE(kit::IsFolderWritable(nullptr));
    // Root writes into any folder, so the read-only case is checked only for other users.
    if (geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(kit::IsFolderWritable(dir.c_str()));
        fs::permissions(dir, fs::perms::owner_all);
    }
}

} // namespace
