// One 1920 x 1080 frame with the game's bloom chain against a plain clear-and-present frame,
// both on the headless kit, so the cost of the glow reads straight off one run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

// The kit is started once for the whole run (another benchmark may have started it already).
bool KitReady() {
    if (!kit::IsInitialized()) {
        kit::Config config;
        config.title = "bloom bench";
        config.headless = true;
        config.audio = false;
        kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = false});
        if (kit::Init(config) != 0) return false;
    }
    return kit::IsDrawingEnabled();
}

// Something to draw: a dim backdrop with a few bright patches for the bright pass to find.
void DrawScene(int backdrop) {
    kit::ClearDrawTarget();
    kit::DrawImageStretched(0, 0, 1920, 1080, backdrop, false);
    for (int i = 0; i < 4; ++i)
        kit::DrawRect(200 + i * 400, 300, 320 + i * 400, 420, {255, 255, 255, 255}, true);
}

// Headless presents queue work without waiting for it; each timed frame waits for its own.
void PresentAndWait() {
    kit::Present();
    glFinish();
}

int MakeBackdrop() {
    uint8_t rgba[64 * 36 * 4];
    for (int i = 0; i < 64 * 36; ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(i % 64 * 2);
        rgba[i * 4 + 1] = static_cast<uint8_t>(i / 64 * 3);
        rgba[i * 4 + 2] = 90;
        rgba[i * 4 + 3] = 255;
    }
    return kit::LoadImageFromPixels(rgba, 64, 36);
}

void BM_PlainFrame(benchmark::State& state) {
    if (!KitReady()) return state.SkipWithError("headless kit with drawing unavailable");
    int backdrop = MakeBackdrop();
    kit::SetDrawTarget(kit::kCanvas);
    for (auto _ : state) {
        DrawScene(backdrop);
        PresentAndWait();
    }
    kit::UnloadHandle(backdrop);
}

void BM_BloomFrame(benchmark::State& state) {
    if (!KitReady()) return state.SkipWithError("headless kit with drawing unavailable");
    int backdrop = MakeBackdrop();
    int scene = kit::LoadScreen(1920, 1080, false);
    int small = kit::LoadScreen(240, 135, false), blur = kit::LoadScreen(240, 135, false);
    for (auto _ : state) {
        kit::SetDrawTarget(scene);
        DrawScene(backdrop);
        kit::FilterBrightShrink(scene, small, 230, 8);
        kit::FilterGaussBlur(small, blur, 16, 200);
        kit::SetDrawTarget(kit::kCanvas);
        kit::DrawImage(0, 0, scene, true);
        kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
        kit::SetBlendMode(kit::BLEND_ADD, 255);
        kit::DrawImageStretched(0, 0, 1920, 1080, blur, false);
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::SetDrawMode(kit::DRAWMODE_NEAREST);
        PresentAndWait();
    }
    for (int handle : {backdrop, scene, small, blur}) kit::UnloadHandle(handle);
}

// The work is done by the GL driver's threads, so the wall clock is the measure.
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BloomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
