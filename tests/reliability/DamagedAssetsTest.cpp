// Every asset file in turn missing or cut in half, in a copy of the assets: the game starts
// in each scene, goes on under scripted input and does not crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptedRun.h"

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

    // Every file the game may load, relative to the root.
    std::vector<fs::path> AssetFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / "Assets")) {
            if (entry.is_regular_file() && entry.path().extension() != ".txt")
                files.push_back(fs::relative(entry.path(), root));
        }
        for (const char* name : {"PointLightVS.vso", "PointLightPS.pso"})
            files.push_back(fs::path(kShaderDir) / name);
        std::sort(files.begin(), files.end());
        return files;
    }

    static constexpr const char* kShaderDir = "SourceCode/Shade/PointLight";

private:
    fs::path root;
};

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

// Damages one file, starts every scene on it, then puts the file back.
void RunEverySceneWith(const ScratchRoot& scratch, const fs::path& file, Damage damage)
{
    const fs::path full = scratch.Root() / file;
    const std::string original = ReadAll(full);
    if (damage == Damage::Missing) fs::remove(full);
    else WriteAll(full, original.substr(0, original.size() / 2));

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
    WriteAll(full, original);
}

} // namespace

TEST(DamagedAssets, EverySceneGoesOnWithAnyFileMissingOrHalved)
{
    ScratchRoot scratch;
    WorkingDirectory inScratch(scratch.WorkDir());
    const std::vector<fs::path> files = scratch.AssetFiles();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        for (Damage damage : {Damage::Missing, Damage::Halved}) {
            SCOPED_TRACE(file.string() + (damage == Damage::Missing ? " missing" : " halved"));
            RunEverySceneWith(scratch, file, damage);
        }
    }
}
