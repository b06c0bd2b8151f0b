// Every asset file in turn missing or cut in half, in a copy of the assets: the game starts
// in each scene and goes on under scripted input, the story is played as far as the damage
// allows (a table: to the end, for nearly every file), and the game can still be ended from
// the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ScriptedRun.h"
#include "support/Playthrough.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 180;   // three seconds of game time per scene

enum class Damage { Missing, Halved };

// A scratch root laid out like the repository: Assets/, the shader pair, and tests/ to run in.
class ScratchRoot {
public:
    ScratchRoot()
    {
        fs::copy(fs::path(TAVOK_ROOT) / "Assets", root / "Assets", fs::copy_options::recursive);
        fs::create_directories(root / kShaderDir);
        for (const char* name : {"PointLightVS.vso", "PointLightPS.pso"})
            fs::copy_file(fs::path(TAVOK_ROOT) / kShaderDir / name, root / kShaderDir / name);
        fs::create_directories(root / "tests");
    }

    fs::path Root() const { return root; }
    fs::path WorkDir() const { return root / "tests"; }

    static constexpr const char* kShaderDir = "SourceCode/Shade/PointLight";

private:
    const ScratchFolder scratch{"tavok-damaged"};
    const fs::path& root = scratch.path;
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

// Every file the builder wrote for the game to load, relative to the repository's root. The
// pause menu's capture is left out: the game writes it itself, and only once a game has run.
// So are the icons, which only the desktop entry of an installed copy shows, and the font's
// licence, which nothing reads.
std::vector<fs::path> AssetFiles()
{
    const fs::path root = TAVOK_ROOT;
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Assets", missing)) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && path.filename() != "KillingFont-OFL.txt" &&
            path.filename() != "GameScene.png" &&
            fs::relative(path, root / "Assets").begin()->string() != "Icon")
            files.push_back(fs::relative(path, root));
    }
    for (const char* name : {"PointLightVS.vso", "PointLightPS.pso"})
        files.push_back(fs::path(ScratchRoot::kShaderDir) / name);
    std::sort(files.begin(), files.end());
    return files;
}

// Every file the game's own sources name, relative to the repository's root: what the game
// loads. The pause capture is named too, but the game writes it.
std::set<fs::path> FilesTheGameNames()
{
    // Files only: a folder the game names (where the capture goes) is not loaded.
    const std::regex quoted(R"re("\.\./((Assets|SourceCode)/[^"]+\.\w+)")re");
    std::set<fs::path> files;
    const fs::path sources = fs::path(TAVOK_ROOT) / "SourceCode";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        const std::string source = ReadAll(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), quoted), end; it != end; ++it)
            files.insert((*it)[1].str());
    }
    files.erase("Assets/BackGround/GameScene.png");
    return files;
}

// How far the story must get with a file damaged. Sounds, pictures, animations, the font and
// the shaders have stand-ins or are simply absent; a model that fails is drawn as nothing or
// collides with nothing, and the story goes on without it. So the story reaches its end,
// but where a missing wall changes what the story waits for (`Title`: the game must still
// start every scene and be ended).
enum class Reach { Title, Ending };

struct DamageCase {
    fs::path file;
    Damage damage;
    Reach reach;
};

void PrintTo(const DamageCase& damaged, std::ostream* out)
{
    *out << damaged.file.string() << (damaged.damage == Damage::Missing ? " missing" : " halved");
}

// Every damaged file's reach is `Ending` but for these.
Reach ReachWithout(const fs::path& file)
{
    static const std::map<fs::path, Reach> exceptions = {
        // Without the house's collision the corridor's wall no longer hides the walking
        // ghost, and the ghost only leaves once it is hidden.
        {"Assets/Map/Stage/StageCol.mv1", Reach::Title},
    };
    const auto found = exceptions.find(file);
    return found == exceptions.end() ? Reach::Ending : found->second;
}

std::vector<DamageCase> EveryDamage()
{
    std::vector<DamageCase> cases;
    for (const fs::path& file : AssetFiles())
        for (Damage damage : {Damage::Missing, Damage::Halved})
            cases.push_back({file, damage, ReachWithout(file)});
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

// From the title for as long as the autopilot gets on: "" when it got back to the title
// through the whole story, else where it stopped.
std::string PlayTheStory()
{
    GameHarness game;
    if (!game.Started()) return "the game did not start";
    Autopilot pilot(game);
    return PlayTitleToTitle(game, pilot);
}

// A new game's title, its Exit chosen: true when that ends the game loop.
bool ExitEndsTheGame()
{
    GameHarness game;
    if (!game.Started()) return false;
    ChooseOnTitle(game, kExitX, kExitY);
    for (int i = 0; i < 5; ++i)
        if (!game.Step()) return true;
    return false;
}

class DamagedAssets : public ::testing::TestWithParam<DamageCase> {};

TEST(DamagedAssetsList, HoldsExactlyTheFilesTheGameLoads)
{
    const std::vector<fs::path> built = AssetFiles();
    EXPECT_EQ(std::set<fs::path>(built.begin(), built.end()), FilesTheGameNames());
}

TEST_P(DamagedAssets, TheStoryGoesAsFarAsTheDamageAllowsAndTheGameCanBeEnded)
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
    const std::string stopped = PlayTheStory();
    if (damaged.reach == Reach::Ending) {
        EXPECT_EQ(stopped, "") << "the story stopped";
    }
    if (!stopped.empty()) std::cout << "the story stopped at: " << stopped << "\n";
    EXPECT_TRUE(ExitEndsTheGame()) << "Exit on the title did not end the game";
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedAssets, ::testing::ValuesIn(EveryDamage()), CaseName);

} // namespace
