// The whole game, one frame at a time on the virtual clock, in each scene at its busiest:
// update, collision and drawing (llvmpipe) at each quality level and at Auto (the label names
// the level Auto settled on), or update and collision alone; and the plain clear-and-present
// frame at each level. `median_ms` is the median frame, `of_60Hz_frame` its share of the
// 16.7 ms a 60 Hz display allows, `cpu_ms` the median CPU time the whole process spent on a
// frame (llvmpipe's threads included): on a shared machine it moves far less than the wall
// clock, so compare changes by it. Also the start-up to the first title frame, the frame that
// opens the pause menu, and each scene change (the old scene's objects and assets let go, the
// new scene built).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Menu/Quality.h"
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
constexpr int kDrawnFrames = 15;
constexpr int kLogicFrames = 90;
// Auto starts on High and steps down after three slow frames, up only after seconds.
constexpr int kAutoSettleFrames = 20;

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

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Each frame's wall time and the process's CPU time over it.
struct FrameTimes {
    std::vector<double> wallMs, cpuMs;
};

double Median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The median frame in milliseconds and as a share of a 60 Hz frame, beside the mean the
// library prints: a shared machine's hiccups move the mean, not the median.
void ReportFrames(benchmark::State& state, const FrameTimes& times)
{
    if (times.wallMs.empty()) return;
    const double median = Median(times.wallMs);
    state.counters["median_ms"] = median;
    state.counters["of_60Hz_frame"] = median / (kFrameSeconds * 1000.0);
    state.counters["cpu_ms"] = Median(times.cpuMs);
}

template <typename Step>
FrameTimes TimeEach(benchmark::State& state, Step step)
{
    FrameTimes times;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        step();
        times.wallMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        times.cpuMs.push_back(ProcessCpuMs() - cpuStart);
    }
    return times;
}

std::unique_ptr<GameHarness> StartGame(benchmark::State& state, const SceneCase& scene,
                                       bool drawing, QualityLevel quality)
{
    StopOtherKit();
    HarnessOptions options;
    options.drawing = drawing;
    options.firstScene = scene.make;
    options.quality = quality;
    auto game = std::make_unique<GameHarness>(options);
    if (!game->Started()) {
        state.SkipWithError("the game did not start");
        game.reset();
    }
    return game;
}

// The scene at its busy moment, drawn at `quality`. The way there is run undrawn; Auto then
// gets a few drawn seconds to settle on its level first.
void DrawnFrame(benchmark::State& state, const SceneCase& scene, QualityLevel quality)
{
    std::unique_ptr<GameHarness> game = StartGame(state, scene, true, quality);
    if (!game) return;
    kit::SetDrawingEnabled(false);
    for (int i = 0; i < scene.warmUpFrames; ++i) StepWalking(*game);
    kit::SetDrawingEnabled(true);
    const int settleFrames = quality == QualityLevel::Auto ? kAutoSettleFrames : 2;
    for (int i = 0; i < settleFrames; ++i) StepWalking(*game);
    ReportFrames(state, TimeEach(state, [&] { StepWalking(*game); }));
    int scalePercent = 100;
    kit::GetRenderQuality(&scalePercent, nullptr);
    state.SetLabel(std::string(QualityName(game->App().GetDrawnQuality())) + " " +
                   std::to_string(scalePercent) + "%");
}

void LogicFrame(benchmark::State& state, const SceneCase& scene)
{
    std::unique_ptr<GameHarness> game = StartGame(state, scene, false, QualityLevel::High);
    if (!game) return;
    for (int i = 0; i < scene.warmUpFrames; ++i) StepWalking(*game);
    ReportFrames(state, TimeEach(state, [&] { StepWalking(*game); }));
}

// Nothing but clearing the canvas and presenting it, at a level's render quality: the floor
// under every drawn frame at that level.
void ClearAndPresent(benchmark::State& state, QualityLevel quality)
{
    StopOtherKit();
    std::unique_ptr<GameHarness> game = StartGame(state, kTitle, true, quality);
    if (!game) return;
    const RenderQuality render = RenderQualityOf(quality);
    kit::SetRenderQuality(render.scalePercent, render.samples);
    kit::SetDrawTarget(kit::kCanvas);
    ReportFrames(state, TimeEach(state, [] {
                     kit::ClearDrawTarget();
                     kit::Present();
                 }));
}

// The frame on which Escape opens the pause menu over the room, to set against Room_High: the
// capture becomes the menu's background at once, and its PNG is written off the frame.
void PauseOpening(benchmark::State& state)
{
    std::unique_ptr<GameHarness> game = StartGame(state, kRoom, true, QualityLevel::High);
    if (!game) return;
    for (int i = 0; i < kRoom.warmUpFrames; ++i) StepWalking(*game);
    game->SetKey(kit::KEY_W, false);
    FrameTimes times;
    for (auto _ : state) {
        game->SetKey(kit::KEY_ESCAPE, true);
        const double cpuStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        game->Step();
        times.wallMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // The PNG's encoding on the writer thread counts too: it shares the machine's cores.
        kit::WaitForBackgroundSaves();
        times.cpuMs.push_back(ProcessCpuMs() - cpuStart);
        state.PauseTiming();   // closing the menu is not the frame
        game->SetKey(kit::KEY_ESCAPE, false);
        game->Step();
        game->TapKey(kit::KEY_ESCAPE);
        state.ResumeTiming();
    }
    ReportFrames(state, times);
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

// From a running game on an empty world: the scene's objects and assets built, its first frame
// run, then everything let go the way a scene change lets go of the old scene.
void SceneChange(benchmark::State& state, const SceneCase& scene)
{
    StopOtherKit();
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.drawing = true;
    GameHarness game(options);
    ReportFrames(state, TimeEach(state, [&] {
                     std::unique_ptr<SceneBase> next(scene.make());
                     next->Update(float(kFrameSeconds));
                     next->Draw();
                     AssetCache::Get()->ReleaseAll();
                     ObjManager::Get()->ClearAll();
                 }));
}

} // namespace

// Few frames: on llvmpipe each drawn frame of the full picture takes a fifth of a second.
#define TAVOK_DRAWN(name, scene, level)                                                    \
    BENCHMARK_CAPTURE(DrawnFrame, name##_##level, scene, QualityLevel::level)              \
        ->Iterations(kDrawnFrames)->UseRealTime()->Unit(benchmark::kMillisecond)
#define TAVOK_FRAME_BENCH(name, scene)                                                    \
    TAVOK_DRAWN(name, scene, Low);                                                         \
    TAVOK_DRAWN(name, scene, Medium);                                                      \
    TAVOK_DRAWN(name, scene, High);                                                        \
    TAVOK_DRAWN(name, scene, Auto);                                                        \
    BENCHMARK_CAPTURE(LogicFrame, name##_logic, scene)                                     \
        ->Iterations(kLogicFrames)->UseRealTime()->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(SceneChange, to_##name, scene)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond)

#define TAVOK_CLEAR_AND_PRESENT(level)                                                    \
    BENCHMARK_CAPTURE(ClearAndPresent, level, QualityLevel::level)                         \
        ->Iterations(kDrawnFrames)->UseRealTime()->Unit(benchmark::kMillisecond)

TAVOK_CLEAR_AND_PRESENT(Low);
TAVOK_CLEAR_AND_PRESENT(Medium);
TAVOK_CLEAR_AND_PRESENT(High);
TAVOK_FRAME_BENCH(Title, kTitle);
TAVOK_FRAME_BENCH(Room, kRoom);
TAVOK_FRAME_BENCH(House, kHouse);
TAVOK_FRAME_BENCH(Chase, kChase);
TAVOK_FRAME_BENCH(Ending, kEnding);
BENCHMARK(PauseOpening)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
