// The whole game played by a seeded random player (support/RandomPlayer.h), with what a player
// must never meet checked after every frame. A failing seed prints itself; TAVOK_RANDOM_SEED
// replays that one run alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Chara/Player.h"
#include "Menu/Settings.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/Select.h"
#include "Scene/TitleScene.h"
#include "kit/Testing.h"
#include "support/RandomPlayer.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMinuteMs = 60 * 1000;
// Longer than this without being able to move, outside the story's own holds, is a softlock.
constexpr int kSoftlockMs = 10 * 1000;
// Escape or Start outside a fade shows or hides the menu within this many frames.
constexpr int kPauseFrames = 2;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Whether the scene is fading to black (or the title has been decided): the menu may wait.
bool InFade(const SceneBase* scene)
{
    if (auto* title = dynamic_cast<const TitleScene*>(scene)) {
        const bool decided = std::any_of(title->entries.begin(), title->entries.end(),
                                         [](const auto& entry) { return entry->decided; });
        return decided || title->fade->alpha > 0.0f;
    }
    if (auto* room = dynamic_cast<const RoomScene*>(scene)) return room->fade->alpha > 0.0f;
    if (auto* escape = dynamic_cast<const EscapeScene*>(scene)) return escape->fade->alpha > 0.0f;
    return false;
}

std::string SceneName(const SceneBase* scene)
{
    if (dynamic_cast<const TitleScene*>(scene)) return "TitleScene";
    if (dynamic_cast<const RoomScene*>(scene)) return "RoomScene";
    if (dynamic_cast<const PlayScene*>(scene)) return "PlayScene";
    if (dynamic_cast<const EscapeScene*>(scene)) return "EscapeScene";
    if (dynamic_cast<const Ending*>(scene)) return "Ending";
    if (scene && scene == PauseMenu::Get()) return "PauseMenu";
    return scene ? "another scene" : "none";
}

std::set<int> HeardSounds()
{
    std::vector<int> handles(size_t(kit::GetPlayingSoundHandles(nullptr, 0)));
    kit::GetPlayingSoundHandles(handles.data(), static_cast<int>(handles.size()));
    return {handles.begin(), handles.end()};
}

// What a player must never meet, checked after every frame of one game.
class PlayWatch {
public:
    explicit PlayWatch(GameHarness& game_) : game(game_)
    {
        // Seen on the frame Exit is chosen, before the title is gone. Exit counts only as the
        // title's one choice: nothing may be chosen while Play or Load fades out.
        game.App().SetFrameListener([this](const SceneBase& scene) {
            auto* title = dynamic_cast<const TitleScene*>(&scene);
            if (!title) return;
            const auto& entries = title->entries;
            exitChosen = exitChosen || (entries[Select::Exit]->decided &&
                                        !entries[Select::Play]->decided &&
                                        !entries[Select::Load]->decided);
        });
    }
    ~PlayWatch() { game.App().SetFrameListener(nullptr); }

    // "" while all is well, else what went wrong.
    std::string AfterFrame(const RandomPlayer::Done& done, bool running)
    {
        if (!running) return exitChosen || done.closedWindow ? "" : "the game ended by itself";
        std::string failure = CheckSceneChange();
        if (failure.empty()) failure = CheckPause(done);
        if (failure.empty()) failure = CheckSoftlock(done);
        if (failure.empty()) failure = CheckTitleSounds(done);
        menuShown = game.Top() == game.Menu();
        fadeBefore = InFade(Scene());
        listeningBefore = game.Menu()->IsListening();
        pageBefore = game.Menu()->page;
        focusLostBefore = done.focusLost;
        return failure;
    }

    const std::set<std::string>& ScenesSeen() const { return scenesSeen; }

private:
    // The scene under the menu when it is shown.
    const SceneBase* Scene() const
    {
        const SceneStack& stack = game.Scenes();
        if (stack.empty()) return nullptr;
        if (stack.back() == game.Menu() && stack.size() >= 2) return stack[stack.size() - 2];
        return stack.back();
    }

    std::string CheckSceneChange()
    {
        const SceneBase* now = Scene();
        const auto* menu = game.Menu();
        backToTitleChosen = backToTitleChosen || (menu->titleButton && menu->titleButton->decided);
        if (dynamic_cast<const EscapeScene*>(now)) {
            const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
            caught = caught || (player && !player->visible);
        }
        // The scene before may be freed by now: only its name is kept.
        if (now == scene && SceneName(now) == sceneName) return "";
        const bool toTitle = dynamic_cast<const TitleScene*>(now) != nullptr;
        const bool legal = sceneName == "none" || sceneName == "TitleScene" ||
                           sceneName == "Ending" || backToTitleChosen || caught;
        std::string failure;
        if (toTitle && !legal)
            failure = "back to the title from " + sceneName +
                      " without BackToTitle, a catch or the ending";
        scene = now;
        sceneName = SceneName(now);
        sceneMs = 0;
        backToTitleChosen = caught = false;
        scenesSeen.insert(SceneName(now));
        soundsBefore = heardInWorld;
        return failure;
    }

    std::string CheckPause(const RandomPlayer::Done& done)
    {
        const bool shown = game.Top() == game.Menu();
        if (pauseFramesLeft > 0) {
            if (shown == pauseWanted) {
                pauseFramesLeft = 0;
            } else if (--pauseFramesLeft == 0) {
                return pauseWanted ? "the pause key or a lost focus did not open the menu"
                                   : "the pause key did not close the menu";
            }
        }
        // A fade may hold the menu back; a listening entry takes the key; on the second page
        // the key goes back to the first; a lost focus opens the menu by itself.
        const bool judged = done.pausePressed && !fadeBefore && !listeningBefore &&
                            !(menuShown && pageBefore != 0) && !done.focusLost &&
                            !focusLostBefore && pauseFramesLeft == 0;
        // Leaving the window in the middle of the story pauses it.
        const bool inStory = dynamic_cast<const RoomScene*>(Scene()) ||
                             dynamic_cast<const PlayScene*>(Scene()) ||
                             dynamic_cast<const EscapeScene*>(Scene());
        const bool left = done.focusLost && inStory && !fadeBefore && !menuShown;
        if (judged || left) {
            pauseWanted = left || !menuShown;
            pauseFramesLeft = kPauseFrames;
            if (shown == pauseWanted) pauseFramesLeft = 0;
        }
        return "";
    }

    std::string CheckSoftlock(const RandomPlayer::Done& done)
    {
        const auto* player =
            dynamic_cast<const Player*>(game.Objects()->FirstOfTag(ObjTag::Player));
        const bool held = !player || !player->visible || game.Top() == game.Menu() ||
                          game.Objects()->FirstOfTag(ObjTag::Remarks) || InFade(Scene());
        if (held) {
            stillMs = walkedInPlaceMs = 0;
            if (player) anchor = player->position;
            return "";
        }
        stillMs = player->canMove ? 0 : stillMs + done.ms;
        if (stillMs > kSoftlockMs) return "the player could not move for 10 s";
        const Vec3 d = player->position - anchor;
        if (std::hypot(d.x, d.z) > 0.5f) {
            anchor = player->position;
            walkedInPlaceMs = 0;
        } else if (done.walking && player->canMove) {
            walkedInPlaceMs += done.ms;
            if (walkedInPlaceMs > kSoftlockMs) return "walking for 10 s went nowhere";
        }
        return "";
    }

    std::string CheckTitleSounds(const RandomPlayer::Done& done)
    {
        sceneMs += done.ms;
        const bool paused = game.Top() == game.Menu();
        if (!dynamic_cast<const TitleScene*>(Scene())) {
            if (!paused) heardInWorld = HeardSounds();
            return "";
        }
        if (paused || sceneMs < 1000) return "";
        for (int handle : HeardSounds()) {
            if (soundsBefore.count(handle))
                return "a sound of the game before still plays at the title (handle " +
                       std::to_string(handle) + ")";
        }
        return "";
    }

    GameHarness& game;
    const SceneBase* scene = nullptr;
    std::string sceneName = "none";
    int sceneMs = 0;
    bool exitChosen = false;
    bool backToTitleChosen = false;
    bool caught = false;
    bool menuShown = false;
    bool fadeBefore = false;
    bool listeningBefore = false;
    bool focusLostBefore = false;
    int pageBefore = 0;
    bool pauseWanted = false;
    int pauseFramesLeft = 0;
    int stillMs = 0;
    int walkedInPlaceMs = 0;
    Vec3 anchor;
    std::set<int> heardInWorld;
    std::set<int> soundsBefore;
    std::set<std::string> scenesSeen;
};

struct RunSpec {
    uint32_t seed;
    int gameMs;          // game time played, over as many games as it takes
    bool drawing;        // drawn at Low, or logic alone
};

struct RunResult {
    std::string failure;    // "" when every frame was as it should be
    std::set<std::string> scenesSeen;
    int games = 0;
    int frames = 0;
};

// Plays `spec` from the title. A game that ends (Exit, the window closed) is followed by a new
// one with the same settings file, until the game time is used up.
RunResult PlayRandomly(const RunSpec& spec, const fs::path& settings)
{
    RunResult result;
    int playedMs = 0;
    while (playedMs < spec.gameMs && result.failure.empty()) {
        HarnessOptions options;
        options.drawing = spec.drawing;
        options.quality = QualityLevel::Low;
        options.settingsPath = settings.string();
        // The lamps draw from the player's seed too, so that a failing seed replays exactly.
        options.seed = spec.seed * 7919u + static_cast<uint32_t>(result.games + 1);
        GameHarness game(options);
        if (!game.Started()) {
            result.failure = "the game did not start";
            break;
        }
        ++result.games;
        PlayWatch watch(game);
        RandomPlayer player(game, options.seed);
        bool running = true;
        while (running && playedMs < spec.gameMs) {
            running = player.Step();
            playedMs += player.LastFrame().ms;
            ++result.frames;
            const std::string failure = watch.AfterFrame(player.LastFrame(), running);
            if (!failure.empty()) {
                std::ostringstream where;
                where << failure << " (game " << result.games << ", frame " << game.FramesRun()
                      << ", " << playedMs / 1000 << " s in, " << SceneName(game.Top())
                      << (game.Top() == game.Menu() ? ", paused on page " +
                                                          std::to_string(game.Menu()->page)
                                                    : std::string())
                      << ")";
                result.failure = where.str();
                break;
            }
        }
        result.scenesSeen.insert(watch.ScenesSeen().begin(), watch.ScenesSeen().end());
    }
    return result;
}

// The file the runs wrote reads back as it stands: every value in its range, every key known.
std::string SettingsRoundTrip(const fs::path& settings)
{
    if (!fs::is_regular_file(settings)) return "no settings file was written";
    HarnessOptions options;
    options.settingsPath = settings.string();
    options.quality = std::nullopt;
    GameHarness game(options);
    const fs::path again = settings.string() + ".again";
    if (SaveSettings(*Settings::Get(), again.string()) != 0) return "the settings could not be written again";
    const std::string before = ReadFile(settings), after = ReadFile(again);
    if (before != after) return "the settings file reads back otherwise:\n" + before + "---\n" + after;
    return "";
}

std::string Describe(const RunSpec& spec, const RunResult& result)
{
    std::ostringstream out;
    out << "seed " << spec.seed << ": " << result.frames << " frames in " << result.games
        << " games, scenes";
    for (const std::string& name : result.scenesSeen) out << " " << name;
    return out.str();
}

// Plays each spec (or only the seed TAVOK_RANDOM_SEED names) and checks it; the scenes all
// the runs reached together.
std::set<std::string> PlayAndCheck(std::vector<RunSpec> specs)
{
    if (const char* only = std::getenv("TAVOK_RANDOM_SEED")) {
        const uint32_t seed = static_cast<uint32_t>(std::strtoul(only, nullptr, 10));
        std::erase_if(specs, [seed](const RunSpec& spec) { return spec.seed != seed; });
    }
    std::set<std::string> reached;
    for (const RunSpec& spec : specs) {
        ScratchFolder folder("tavok-random-" + std::to_string(spec.seed));
        const fs::path settings = folder.path / "settings.ini";
        const RunResult result = PlayRandomly(spec, settings);
        std::cout << Describe(spec, result) << "\n";
        EXPECT_EQ(result.failure, "") << "seed " << spec.seed
                                      << " failed; replay it alone with TAVOK_RANDOM_SEED="
                                      << spec.seed;
        EXPECT_EQ(SettingsRoundTrip(settings), "") << "seed " << spec.seed;
        reached.insert(result.scenesSeen.begin(), result.scenesSeen.end());
    }
    return reached;
}

TEST(RandomPlayer, PlaysTheWholeGameWithoutMeetingAFault)
{
    const std::set<std::string> reached = PlayAndCheck({
        {1, 4 * kMinuteMs, false},
        {2, 4 * kMinuteMs, false},
        {3, 4 * kMinuteMs, false},
        {4, kMinuteMs / 2, true},
    });
    if (std::getenv("TAVOK_RANDOM_SEED")) return;
    EXPECT_TRUE(reached.count("PlayScene")) << "no run reached the house";
    EXPECT_TRUE(reached.count("EscapeScene")) << "no run reached the chase";
}

// An hour of game time per seed: run before a change to input or menus is called done
// (`ctest -L long` in a build configured with -DTAVOK_LONG_TESTS=ON).
TEST(RandomPlayerLong, AnHourOfGameTimePerSeed)
{
    if (!std::getenv("TAVOK_LONG_RUN")) GTEST_SKIP() << "the long run has a label of its own";
    PlayAndCheck({{101, 60 * kMinuteMs, false}, {102, 60 * kMinuteMs, false},
                  {103, 60 * kMinuteMs, false}});
}

} // namespace
