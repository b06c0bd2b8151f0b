// The whole game, one frame at a time on the virtual clock, in each scene at its busiest:
// update, collision and drawing (llvmpipe) or update and collision alone. `of_60Hz_frame` is
// the frame's cost as a share of the 16.7 ms a 60 Hz display allows. Also the start-up to
// the first title frame, the frame that opens the pause menu, and each scene change (the old
// scene's objects and assets let go, the new scene built).
#include <chrono>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Window.h"
#include "support/GameHarness.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMeasuredFrames = 90;

struct SceneCase {
    SceneFactory make;
    int warmUpFrames;   // frames run before measuring, to reach the busy moment
};

// The chase sets off after the first seconds; the house is lit by its five lamps from the
// start.
const SceneCase kTitle{[] { return new TitleScene(); }, 30};
const SceneCase kRoom{[] { return new RoomScene(); }, 60};
const SceneCase kHouse{[] { return new PlayScene(); }, 60};
const SceneCase kChase{[] { return new EscapeScene(); }, 240};
const SceneCase kEnding{[] { return new Ending(); }, 60};

// Walks and turns, so that the collision pass and the view change every frame.
void StepWalking(GameHarness& game)
{
    const int frame = game.FramesRun();
    game.SetKey(kit::KEY_W, true);
    game.MoveMouse(960 + (frame % 40 < 20 ? 8 : -8), 540);
    game.Step();
}

// The other benchmarks keep the kit running between them; the game starts its own.
void StopOtherKit()
{
    if (kit::IsInitialized()) kit::Shutdown();
}

// The game started on `scene` and walked to its busy moment; null, with the run skipped, when
// the game does not start.
std::unique_ptr<GameHarness> StartWarmedUp(benchmark::State& state, const SceneCase& scene,
                                           bool drawing)
{
    StopOtherKit();
    HarnessOptions options;
    options.drawing = drawing;
    options.firstScene = scene.make;
    auto game = std::make_unique<GameHarness>(options);
    if (!game->Started()) {
        state.SkipWithError("the game did not start");
        return nullptr;
    }
    for (int i = 0; i < scene.warmUpFrames; ++i) StepWalking(*game);
    return game;
}

// A plain ratio: the library's inverted rates would print it with a seconds unit.
void ReportShareOfFrame(benchmark::State& state, std::chrono::duration<double> spent)
{
    state.counters["of_60Hz_frame"] = spent.count() / double(state.iterations()) / kFrameSeconds;
}

void Frame(benchmark::State& state, const SceneCase& scene, bool drawing)
{
    std::unique_ptr<GameHarness> game = StartWarmedUp(state, scene, drawing);
    if (!game) return;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) StepWalking(*game);
    ReportShareOfFrame(state, std::chrono::steady_clock::now() - start);
}

void StartUp(benchmark::State& state)
{
    StopOtherKit();
    HarnessOptions options;
    options.drawing = true;
    for (auto _ : state) {
        auto game = std::make_unique<GameHarness>(options);
        game->Step();
        state.PauseTiming();   // shutting down is not part of starting
        game.reset();
        state.ResumeTiming();
    }
}

// The frame on which Escape opens the pause menu over the room, to set against Room_drawing:
// the capture becomes the menu's background at once, and its PNG is written off the frame.
void PauseOpening(benchmark::State& state)
{
    std::unique_ptr<GameHarness> game = StartWarmedUp(state, kRoom, true);
    if (!game) return;
    game->SetKey(kit::KEY_W, false);
    std::chrono::duration<double> spent{};
    for (auto _ : state) {
        game->SetKey(kit::KEY_ESCAPE, true);
        const auto start = std::chrono::steady_clock::now();
        game->Step();
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();   // closing the menu and the file's writing are not the frame
        game->SetKey(kit::KEY_ESCAPE, false);
        game->Step();
        game->TapKey(kit::KEY_ESCAPE);
        kit::WaitForBackgroundSaves();
        state.ResumeTiming();
    }
    ReportShareOfFrame(state, spent);
}

// From a running game on an empty world: the scene's objects and assets built, its first frame
// run, then everything let go the way a scene change lets go of the old scene.
void SceneChange(benchmark::State& state, const SceneCase& scene)
{
    StopOtherKit();
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.drawing = true;
    GameHarness game(options);
    for (auto _ : state) {
        std::unique_ptr<SceneBase> next(scene.make());
        next->Update(float(kFrameSeconds));
        next->Draw();
        AssetCache::Get()->ReleaseAll();
        ObjManager::Get()->ClearAll();
    }
}

} // namespace

#define TAVOK_FRAME_BENCH(name, scene)                                                    \
    BENCHMARK_CAPTURE(Frame, name##_drawing, scene, true)                                  \
        ->Iterations(kMeasuredFrames)->UseRealTime()->Unit(benchmark::kMillisecond);      \
    BENCHMARK_CAPTURE(Frame, name##_logic, scene, false)                                   \
        ->Iterations(kMeasuredFrames)->UseRealTime()->Unit(benchmark::kMillisecond);      \
    BENCHMARK_CAPTURE(SceneChange, to_##name, scene)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond)

TAVOK_FRAME_BENCH(Title, kTitle);
TAVOK_FRAME_BENCH(Room, kRoom);
TAVOK_FRAME_BENCH(House, kHouse);
TAVOK_FRAME_BENCH(Chase, kChase);
TAVOK_FRAME_BENCH(Ending, kEnding);
BENCHMARK(StartUp)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PauseOpening)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
