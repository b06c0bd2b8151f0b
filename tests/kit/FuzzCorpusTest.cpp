// Every file of the fuzzers' corpus put through what the game does with its kind, in every
// build: an input that once crashed a fuzzer stays fixed without clang.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessKit.h"
#include "support/AssetUse.h"
#include "support/GameFileUse.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> CorpusOf(const std::string& target)
{
    std::vector<std::string> files;
    std::error_code missing;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TAVOK_ROOT) / "tests/fuzz/corpus" / target, missing))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    EXPECT_FALSE(files.empty()) << "no corpus for " << target;
    return files;
}

// The kit started as the game starts it, so that drawing runs too.
class FuzzCorpus : public kittest::HeadlessKit {};

TEST_F(FuzzCorpus, EveryImageModelAndSoundIsTakenOrRefusedCoherently)
{
    struct Kind {
        const char* target;
        bool (*use)(const char*);
    };
    const Kind kinds[] = {{"fuzz_image", assetuse::UseImageFile},
                          {"fuzz_model", assetuse::UseModelFile},
                          {"fuzz_sound", assetuse::UseSoundFile}};
    for (const Kind& kind : kinds) {
        for (const std::string& file : CorpusOf(kind.target)) {
            SCOPED_TRACE(file);
            EXPECT_TRUE(kind.use(file.c_str()));
        }
    }
}

TEST(FuzzCorpusGameFiles, EveryDialogueAndSettingsFileIsReadCoherently)
{
    struct Kind {
        const char* target;
        bool (*use)(const char*);
    };
    const Kind kinds[] = {{"fuzz_dialogue", gamefileuse::UseDialogueFile},
                          {"fuzz_settings", gamefileuse::UseSettingsFile}};
    for (const Kind& kind : kinds) {
        for (const std::string& file : CorpusOf(kind.target)) {
            SCOPED_TRACE(file);
            EXPECT_TRUE(kind.use(file.c_str()));
        }
    }
}

// Each font alone in a child process: fonts of one family registered together would leave the
// choice between them to fontconfig, and the file under test might never be drawn.
TEST(FuzzCorpusFonts, EveryFontIsRegisteredSelectedMeasuredAndDrawnWithoutACrash)
{
    for (const std::string& file : CorpusOf("fuzz_font")) {
        SCOPED_TRACE(file);
        EXPECT_EXIT(
            {
                kit::Config config;
                config.headless = true;
                config.audio = false;
                kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = false});
                if (kit::Init(config) != 0) std::exit(2);
                assetuse::UseFontFile(file.c_str());
                kit::Shutdown();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
