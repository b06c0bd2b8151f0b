// The kit's demo: a generated picture with a glowing lamp through the game's bloom chain, text
// (Japanese too), and the keyboard and mouse as the kit reports them.
//
//   kitdemo                      opens the window; B toggles bloom, F11 fullscreen, Esc quits
//   kitdemo --headless out.png   draws a few frames without a display and saves the last one
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A dusky room: a vertical gradient, a floor grid and one bright lamp (the only bloom source).
int MakePicture() {
    const int w = 480, h = 270;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            float t = static_cast<float>(y) / h;
            bool grid = y > h / 2 && (x % 24 == 0 || y % 16 == 0);
            p[0] = static_cast<uint8_t>(20 + 40 * t + (grid ? 30 : 0));
            p[1] = static_cast<uint8_t>(25 + 30 * t + (grid ? 30 : 0));
            p[2] = static_cast<uint8_t>(60 + 50 * (1 - t) + (grid ? 30 : 0));
            float dx = x - w * 0.7f, dy = y - h * 0.3f;
            if (dx * dx + dy * dy < 14 * 14) p[0] = p[1] = p[2] = 255;
            p[3] = 255;
        }
    }
    return kit::LoadImageFromPixels(rgba.data(), w, h);
}

// The game's bloom: bright pass 230 and shrink by 8 in one pass, Gauss 16/200, added back
// stretched.
struct Bloom {
    int scene = kit::LoadScreen(kWidth, kHeight, false);
    int small = kit::LoadScreen(kWidth / 8, kHeight / 8, false);
    int blur = kit::LoadScreen(kWidth / 8, kHeight / 8, false);

    void Compose() const {
        kit::FilterBrightShrink(scene, small, 230, 8);
        kit::FilterGaussBlur(small, blur, 16, 200);
        kit::SetDrawTarget(kit::kCanvas);
        kit::DrawImage(0, 0, scene, true);
        kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
        kit::SetBlendMode(kit::BLEND_ADD, 255);
        kit::DrawImageStretched(0, 0, kWidth, kHeight, blur, false);
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::SetDrawMode(kit::DRAWMODE_NEAREST);
    }
};

const kit::Color kText{230, 230, 230, 255};

void DrawInputState(int x, int y) {
    char keys[256];
    kit::GetKeyboardState(keys);
    std::string held = "keys down:";
    for (int k = 0; k < 256; ++k)
        if (keys[k]) held += " " + std::to_string(k);
    kit::DrawText(x, y, held.c_str(), kText);

    int mx = 0, my = 0;
    kit::GetMousePosition(&mx, &my);
    int buttons = kit::GetMouseButtons();
    char line[128];
    std::snprintf(line, sizeof line, "mouse: %d, %d  buttons: %s%s%s", mx, my,
                  buttons & kit::MOUSE_LEFT ? "L" : "-", buttons & kit::MOUSE_MIDDLE ? "M" : "-",
                  buttons & kit::MOUSE_RIGHT ? "R" : "-");
    kit::DrawText(x, y + 40, line, kText);
    kit::DrawRect(mx - 6, my - 6, mx + 6, my + 6, {255, 220, 0, 255}, buttons != 0);
}

void DrawFrame(int picture, const Bloom& bloom, bool bloomOn, int timeMs) {
    kit::SetDrawTarget(bloomOn ? bloom.scene : kit::kCanvas);
    kit::ClearDrawTarget();
    kit::DrawImageStretched(0, 0, kWidth, kHeight, picture, false);
    // A slowly pulsing white bar: bright enough to glow.
    int pulse = static_cast<int>(60 * std::sin(timeMs / 500.0));
    kit::DrawRect(300, 700 + pulse, 700, 720 + pulse, {255, 255, 255, 255}, true);
    if (bloomOn) bloom.Compose();

    // The text band of the game's dialogue box, drawn after the glow like the game's overlays.
    kit::DrawRect(0, 950, kWidth, kHeight, {0, 0, 20, 255}, true);
    kit::SetFontFace("\x82\x6C\x82\x72\x81\x40\x83\x53\x83\x56\x83\x62\x83\x4E");   // ＭＳ　ゴシック
    kit::SetFontSize(32);
    // "日本語のテキスト：夢から覚めると、そこは見知らぬ家だった。" in Shift-JIS.
    kit::DrawText(620, 980,
                  "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x81\x46\x96"
                  "\xB2\x82\xA9\x82\xE7\x8A\x6F\x82\xDF\x82\xE9\x82\xC6\x81\x41\x82\xBB\x82\xB1"
                  "\x82\xCD\x8C\xA9\x92\x6D\x82\xE7\x82\xCA\x89\xC6\x82\xBE\x82\xC1\x82\xBD\x81"
                  "\x42",
                  kText, {0, 0, 0, 255});
    kit::DrawText(40, 40, bloomOn ? "Tavok kit demo: bloom on (B)" : "Tavok kit demo: bloom off (B)",
                  kText);
    DrawInputState(40, 100);
}

int RunHeadless(const char* outPath) {
    kit::Config config;
    config.title = "Tavok kit demo";
    config.headless = true;
    config.audio = false;
    kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = false});
    if (kit::Init(config) != 0) {
        std::fprintf(stderr, "kitdemo: the kit could not start headless\n");
        return 1;
    }
    int picture = MakePicture();
    Bloom bloom;
    kit::InjectMousePosition(1200, 400);
    kit::InjectKey(kit::KEY_W, true);
    for (int frame = 0; frame < 3; ++frame) {
        kit::ProcessMessages();
        DrawFrame(picture, bloom, true, kit::GetTimeMs());
        kit::Present();
        kit::AdvanceVirtualClock(16);
    }
    int saved = kit::SaveCanvasPng(0, 0, kWidth, kHeight, outPath);
    kit::Shutdown();
    if (saved != 0) std::fprintf(stderr, "kitdemo: could not write %s\n", outPath);
    return saved == 0 ? 0 : 1;
}

int RunWindow() {
    kit::Config config;
    config.title = "Tavok kit demo";
    if (kit::Init(config) != 0) {
        std::fprintf(stderr, "kitdemo: no window (is there a display?); try --headless out.png\n");
        return 1;
    }
    int picture = MakePicture();
    Bloom bloom;
    bool bloomOn = true, bWasDown = false;
    while (kit::ProcessMessages() == 0 && !kit::IsKeyDown(kit::KEY_ESCAPE)) {
        bool bDown = kit::IsKeyDown(kit::KEY_B);
        if (bDown && !bWasDown) bloomOn = !bloomOn;
        bWasDown = bDown;
        DrawFrame(picture, bloom, bloomOn, kit::GetTimeMs());
        kit::Present();
    }
    kit::Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--headless") == 0) return RunHeadless(argv[2]);
    return RunWindow();
}
