// Every asset file in turn missing or cut in half, in a copy of the assets: the game starts
// in each scene and goes on under scripted input, and the story is played as far as it goes,
// without a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ScriptedRun.h"
#include "support/Playthrough.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 180;   // three seconds of game time per scene

enum class Damage { Missing, Halved };

// A scratch root laid out like the repository: Assets/, the shader pair, and tests/ to run in.
class ScratchRoot {
public:
    ScratchRoot()
    {
        root = fs::temp_directory_path() / ("tavok-damaged-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(TAVOK_ROOT) / "Assets", root / "Assets", fs::copy_options::recursive);
        fs::create_directories(root / kShaderDir);
        for (const char* name : {"PointLightVS.vso", "PointLightPS.pso"})
            fs::copy_file(fs::path(TAVOK_ROOT) / kShaderDir / name, root / kShaderDir / name);
        fs::create_directories(root / "tests");
    }
    ~ScratchRoot() { fs::remove_all(root); }

    fs::path Root() const { return root; }
    fs::path WorkDir() const { return root / "tests"; }

    static constexpr const char* kShaderDir = "SourceCode/Shade/PointLight";

private:
    fs::path root;
};

// Every file the builder wrote for the game to load, relative to the repository's root. The
// pause menu's capture is left out: the game writes it itself, and only once a game has run.
std::vector<fs::path> AssetFiles()
{
    const fs::path root = TAVOK_ROOT;
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Assets", missing)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() != ".txt" &&
            path.filename() != "GameScene.png")
            files.push_back(fs::relative(path, root));
    }
    for (const char* name : {"PointLightVS.vso", "PointLightPS.pso"})
        files.push_back(fs::path(ScratchRoot::kShaderDir) / name);
    std::sort(files.begin(), files.end());
    return files;
}

struct DamageCase {
    fs::path file;
    Damage damage;
};

void PrintTo(const DamageCase& damaged, std::ostream* out)
{
    *out << damaged.file.string() << (damaged.damage == Damage::Missing ? " missing" : " halved");
}

std::vector<DamageCase> EveryDamage()
{
    std::vector<DamageCase> cases;
    for (const fs::path& file : AssetFiles())
        for (Damage damage : {Damage::Missing, Damage::Halved}) cases.push_back({file, damage});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info)
{
    std::string name = info.param.file.string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name + (info.param.damage == Damage::Missing ? "_missing" : "_halved");
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  std::streamsize(bytes.size()));
}

// Runs the working directory of the game from `dir` while alive.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& dir) : previous(fs::current_path())
    {
        fs::current_path(dir);
    }
    ~WorkingDirectory() { fs::current_path(previous); }

private:
    fs::path previous;
};

void RunEveryScene()
{
    for (const SceneStart& scene : EveryScene()) {
        SCOPED_TRACE(scene.name);
        HarnessOptions options;
        options.firstScene = scene.make;
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        for (int i = 0; i < kFrames; ++i) {
            if (!StepScripted(game)) {
                ADD_FAILURE() << "the game ended after " << i << " frames";
                break;
            }
        }
    }
}

// From the title for as long as the autopilot gets on; how far that is depends on the file.
std::string PlayTheStory()
{
    GameHarness game;
    if (!game.Started()) return "the game did not start";
    Autopilot pilot(game);
    const std::string failure = PlayTitleToTitle(game, pilot);
    return failure.empty() ? "to the end" : "up to: " + failure;
}

class DamagedAssets : public ::testing::TestWithParam<DamageCase> {};

TEST(DamagedAssetsList, NamesEveryModelSoundPictureFontAndShader)
{
    EXPECT_GT(AssetFiles().size(), 40u);
}

TEST_P(DamagedAssets, TheGameGoesOn)
{
    const DamageCase& damaged = GetParam();
    ScratchRoot scratch;
    const fs::path full = scratch.Root() / damaged.file;
    if (damaged.damage == Damage::Missing) {
        fs::remove(full);
    } else {
        const std::string original = ReadAll(full);
        WriteAll(full, original.substr(0, original.size() / 2));
    }
    WorkingDirectory inScratch(scratch.WorkDir());
    RunEveryScene();
    std::cout << "the story went " << PlayTheStory() << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedAssets, ::testing::ValuesIn(EveryDamage()), CaseName);

} // namespace
