// The window, the kit's start and end, message processing and the letterboxed present.
#include <algorithm>
#include <cmath>

#include "Core.h"
#include "Gfx.h"
#include "GlCore.h"
#include "Handles.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
#include "kit/Time.h"
#include "kit/Window.h"

namespace kit::core {
namespace {

constexpr int kMaxCanvasSide = 16384;

struct WindowState {
    bool initialized = false;
    bool closeRequested = false;
    bool headless = false;
    bool drawing = true;
    bool fullscreen = false;
    int canvasWidth = 1920, canvasHeight = 1080;
    SDL_Window* window = nullptr;
};

WindowState state;
const char* initError = "";
double presentWaitMs = 0;

int FailInit(const char* cause) {
    initError = cause;
    return -1;
}

struct Box {
    double x = 0, y = 0, w = 1, h = 1;
};

// Where the canvas lands in an area of the given size: as large as fits, centred.
Box Letterbox(int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0) {
        areaWidth = state.canvasWidth;
        areaHeight = state.canvasHeight;
    }
    double scale = std::min(static_cast<double>(areaWidth) / state.canvasWidth,
                            static_cast<double>(areaHeight) / state.canvasHeight);
    Box box;
    box.w = state.canvasWidth * scale;
    box.h = state.canvasHeight * scale;
    box.x = (areaWidth - box.w) / 2;
    box.y = (areaHeight - box.h) / 2;
    return box;
}

Box WindowLetterbox() {
    int w = state.canvasWidth, h = state.canvasHeight;
    if (state.window) SDL_GetWindowSize(state.window, &w, &h);
    return Letterbox(w, h);
}

// The first window fits the desktop it opens on, keeping the canvas's shape.
void InitialWindowSize(int* w, int* h) {
    *w = state.canvasWidth;
    *h = state.canvasHeight;
    SDL_Rect usable;
    if (state.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    double fit = std::min(usable.w * 0.95 / *w, usable.h * 0.95 / *h);
    if (fit >= 1.0) return;
    *w = static_cast<int>(*w * fit);
    *h = static_cast<int>(*h * fit);
}

void ToggleFullscreenKeys(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return;
    SDL_Scancode code = event.key.keysym.scancode;
    bool altEnter = (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
                    (event.key.keysym.mod & KMOD_ALT);
    if (code == SDL_SCANCODE_F11 || altEnter) SetFullscreenEnabled(!state.fullscreen);
}

void HandleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) state.closeRequested = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        state.closeRequested = true;
}

void StopGraphics() {
    images::ReleaseAll();
    StopFilters();
    StopDraw2D();
    if (glcore::HasContext()) StopCanvas();
    glcore::DestroyContext();
}

void StopWindow() {
    if (state.window) SDL_DestroyWindow(state.window);
    state.window = nullptr;
    SDL_Quit();
}

// Null once drawing is ready, else why not.
const char* StartGraphics(int samples) {
    if (!glcore::CreateContext(state.window)) return "no OpenGL 3.3";
    bool ready = StartCanvas(state.canvasWidth, state.canvasHeight, samples) && StartDraw2D() &&
                 StartFilters();
    if (!ready) return "the drawing surfaces could not be made";
    FitCanvasToWindow();
    return nullptr;
}

bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

} // namespace

void WindowToCanvas(int wx, int wy, int* cx, int* cy) {
    Box box = WindowLetterbox();
    *cx = static_cast<int>(std::floor((wx - box.x) * state.canvasWidth / box.w));
    *cy = static_cast<int>(std::floor((wy - box.y) * state.canvasHeight / box.h));
}

void CanvasToWindow(int cx, int cy, int* wx, int* wy) {
    Box box = WindowLetterbox();
    // The middle of the canvas pixel, so the way back lands on the same pixel.
    *wx = static_cast<int>(std::floor(box.x + (cx + 0.5) * box.w / state.canvasWidth));
    *wy = static_cast<int>(std::floor(box.y + (cy + 0.5) * box.h / state.canvasHeight));
}

SDL_Window* GetWindow() { return state.window; }

// The window's drawable size, and where the frame goes in it, on whole pixels. False while it
// has no pixels (minimised).
bool DrawableFrame(int* w, int* h, SDL_Rect* frame) {
    *w = *h = 0;
    if (state.window) SDL_GL_GetDrawableSize(state.window, w, h);
    if (*w <= 0 || *h <= 0) return false;
    const Box box = Letterbox(*w, *h);
    frame->x = static_cast<int>(std::lround(box.x));
    frame->y = static_cast<int>(std::lround(box.y));
    frame->w = static_cast<int>(std::lround(box.w));
    frame->h = static_cast<int>(std::lround(box.h));
    return true;
}

void FitCanvasToWindow() {
    int w = 0, h = 0;
    SDL_Rect frame;
    // Minimised, the canvas waits for the window to come back.
    if (DrawableFrame(&w, &h, &frame)) FitCanvas(frame.w, frame.h);
}

void ShowResolvedFrame() {
    int w = 0, h = 0, cw = 0, ch = 0;
    SDL_Rect frame;
    if (DrawableFrame(&w, &h, &frame)) {
        GetCanvasPixels(&cw, &ch);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GetResolvedFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Only the letterbox's bars need the clear: a frame over the whole window covers it.
        if (frame.w != w || frame.h != h) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // A canvas fitted to the window is copied; one still being fitted (the window was just
        // resized) is scaled.
        const bool fitted = frame.w == cw && frame.h == ch;
        glBlitFramebuffer(0, 0, cw, ch, frame.x, frame.y, frame.x + frame.w, frame.y + frame.h,
                          GL_COLOR_BUFFER_BIT, fitted ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(state.window);
}

} // namespace kit::core

namespace kit {

int Init(const Config& config) {
    using core::state;
    using core::FailInit;
    if (state.initialized) return FailInit("the kit is already running");
    if (config.canvasWidth <= 0 || config.canvasHeight <= 0 ||
        config.canvasWidth > core::kMaxCanvasSide || config.canvasHeight > core::kMaxCanvasSide)
        return FailInit("bad canvas size");
    state = core::WindowState{};
    state.headless = config.headless;
    state.drawing = config.drawing;
    state.canvasWidth = config.canvasWidth;
    state.canvasHeight = config.canvasHeight;

    // Set here, not read from the environment: a headless run never needs a display.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, core::HeadlessVideoDriver());
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        core::PreferReachableVideoDrivers();
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return FailInit("no display");
    if (!config.headless && !core::HasRealDisplay()) {
        // SDL falls back to drivers that show nothing; a windowed game must not run unseen.
        SDL_Quit();
        return FailInit("no display");
    }

    // Logic-only headless runs need no GL at all.
    bool wantGraphics = config.drawing || !config.headless;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen && !config.headless) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        state.fullscreen = true;
    }
    if (wantGraphics) {
        flags |= SDL_WINDOW_OPENGL;
        glcore::RequestContextAttributes();
    }
    int w = 0, h = 0;
    core::InitialWindowSize(&w, &h);
    state.window = SDL_CreateWindow(config.title ? config.title : "", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!state.window) {
        core::StopWindow();
        // SDL makes the GL context with the window; OpenGL missing entirely shows up here.
        return FailInit(wantGraphics ? "no OpenGL 3.3" : "the window could not be made");
    }
    if (wantGraphics) {
        const char* cause = core::StartGraphics(config.samples);
        if (cause) {
            core::StopGraphics();
            core::StopWindow();
            return FailInit(cause);
        }
        if (!config.headless) SDL_GL_SetSwapInterval(1);
    }

    state.initialized = true;
    core::initError = "";
    core::StartClock(config.virtualClock);
    core::ResetInput();
    core::StartGamepads(config.headless);
    internal::InitModels();
    internal::InitText();
    // No sound device is not a reason to stop the game; sound calls then do nothing.
    core::QuietSoundLibraries();
    internal::InitSound(config.audio, config.loopbackAudio);
    return 0;
}

const char* GetInitError() { return core::initError; }

void Shutdown() {
    using core::state;
    if (!state.initialized) return;
    core::StopPngWriter();
    internal::ShutdownSound();
    internal::ShutdownCollision();
    internal::ShutdownText();
    internal::ShutdownModels();
    core::StopGraphics();
    core::StopGamepads();
    core::StopWindow();
    handles::ForgetAll();
    core::StopClock();
    core::ResetInput();
    SetBlendMode(BLEND_NONE, 255);
    SetDrawMode(DRAWMODE_NEAREST);
    SetDrawBrightness(255, 255, 255);
    state = core::WindowState{};
}

bool IsInitialized() { return core::state.initialized; }

int ProcessMessages() {
    using core::state;
    if (!state.initialized) return -1;
    core::BeginInputFrame();
    core::BeginGamepadFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        core::HandleWindowEvent(event);
        core::ToggleFullscreenKeys(event);
        core::HandleInputEvent(event);
        core::HandleGamepadEvent(event);
    }
    return state.closeRequested ? 1 : 0;
}

bool IsCloseRequested() { return core::state.initialized && core::state.closeRequested; }

void RequestClose() {
    if (core::state.initialized) core::state.closeRequested = true;
}

void Present() {
    using core::state;
    const bool drawing = gfx::Ready();
    if (drawing) {
        core::FlushWorld(kCanvas);
        core::ResolveCanvas();
        // The frame's drawing ends here, not in a swap that also waits for the display.
        glFinish();
    }
    const double drawn = GetWallClockMs();
    if (drawing && !state.headless) core::ShowResolvedFrame();
    core::WaitForSimulatedRefresh();
    core::presentWaitMs = GetWallClockMs() - drawn;
    // The next frame gets the pixels it will be shown with.
    if (drawing) core::FitCanvasToWindow();
}

double GetPresentWaitMs() { return core::presentWaitMs; }

int GetCanvasWidth() { return core::state.canvasWidth; }
int GetCanvasHeight() { return core::state.canvasHeight; }

int SetFullscreenEnabled(bool on) {
    using core::state;
    if (!state.window) return -1;
    if (SDL_SetWindowFullscreen(state.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return -1;
    state.fullscreen = on;
    return 0;
}

bool IsFullscreenEnabled() { return core::state.fullscreen; }

int SetWindowSize(int w, int h) {
    if (!core::state.window || w <= 0 || h <= 0) return -1;
    SDL_SetWindowSize(core::state.window, w, h);
    return 0;
}

bool IsDrawingEnabled() { return core::state.drawing; }
void SetDrawingEnabled(bool on) { core::state.drawing = on; }

namespace gfx {

bool Ready() { return core::state.initialized && core::state.drawing && glcore::HasContext(); }

} // namespace gfx
} // namespace kit
