// The window, the GL context, the 1920 x 1080 canvas and the frame.
#pragma once
#include "kit/Types.h"

namespace kit {

struct Config {
    const char* title = "";
    int canvasWidth = 1920;
    int canvasHeight = 1080;
    int samples = 4;          // multisampling of the canvas
    bool headless = false;    // no window on screen (SDL offscreen + EGL; on Windows hidden)
    bool fullscreen = false;  // the window starts covering the desktop
    bool drawing = true;      // false: every draw call returns at once (logic-only runs)
    bool virtualClock = false;// GetTimeMs() advances only through AdvanceVirtualClock
    bool audio = true;        // false: sound calls work on handles but nothing is mixed
    bool loopbackAudio = false; // OpenAL Soft loopback device driven by the virtual clock
};

// Starts the kit. Returns 0, or -1 when the window or GL context cannot be made (nothing is
// left half-started then; GetInitError says why).
int Init(const Config& config);

// Why the last Init failed, in a few words ("no display", "no OpenGL 3.3", ...); "" after
// one that succeeded.
const char* GetInitError();

// Shuts everything down and releases every handle. Safe to call twice.
void Shutdown();

bool IsInitialized();

// Processes window events and refreshes keyboard and mouse. Returns 0 while the game goes
// on, non-zero once the window was closed or the kit is shut down. F11 and Alt+Enter toggle
// fullscreen here.
int ProcessMessages();

// True between a close request and Shutdown (the same condition ProcessMessages reports).
bool IsCloseRequested();
void RequestClose();

void SetClearColor(Color c);
// Clears the current draw target (colour and depth).
void ClearDrawTarget();

// Resolves the canvas, draws it scaled and letterboxed into the window and swaps. In
// headless runs it resolves and keeps the frame for ReadCanvasPixels/SaveCanvasPng.
void Present();

int GetCanvasWidth();
int GetCanvasHeight();

// 0, or -1 without a window or when the system refuses.
int SetFullscreenEnabled(bool on);
bool IsFullscreenEnabled();
// 0, or -1 without a window or for a size below 1.
int SetWindowSize(int w, int h);

// How many pixels the 3D world is drawn with: a share of each draw target's size (25 to 100
// percent) and multisampling (1, 2 or 4). At 100 the world goes straight into its target and
// the canvas takes the samples; below it models and billboards are drawn into a smaller layer
// that is scaled into the target before anything reads it or draws over it, and the canvas,
// holding only 2D, has none. Sizes and coordinates stay those of the targets. -1 for values
// out of range. The starting quality is 100 percent with the Config's samples.
int SetRenderQuality(int scalePercent, int samples);
void GetRenderQuality(int* scalePercent, int* samples);

bool IsDrawingEnabled();
void SetDrawingEnabled(bool on);

} // namespace kit
