// The window, the GL context, the canvas and the frame. The game draws in the canvas's
// coordinates (1920 x 1080 as the Config asks); its pixels follow the window's letterbox,
// never more than that size.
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
    bool audio = true;        // false: sound calls work on handles but nothing is mixed
};

// Starts the kit (as a test run when kit/Testing.h's SetNextInitTestConfig asked). Returns 0, or -1 when the window or GL context cannot be made (nothing is
// left half-started then; GetInitError says why).
int Init(const Config& config);

// Why the last Init failed, in a few words ("no display", "no OpenGL 3.3", ...); "" after
// one that succeeded.
const char* GetInitError();

// Shuts everything down and releases every handle. Safe to call twice.
void Shutdown();

// True between a successful Init and Shutdown.
bool IsInitialized();

// Processes window events and refreshes keyboard and mouse. Returns 0 while the game goes
// on, non-zero once the window was closed or the kit is shut down. F11 and Alt+Enter toggle
// fullscreen here.
int ProcessMessages();

// True between a close request and Shutdown (the same condition ProcessMessages reports).
bool IsCloseRequested();
// Asks for the end as closing the window does; nothing before Init.
void RequestClose();

// Resolves the canvas, waits for its drawing to finish, draws it letterboxed into the window
// (headless: into none) and swaps. The frame is kept for ReadCanvasPixels and SaveCanvasPng,
// which read it at the canvas's full size; the next frame's pixels then follow the window.
void Present();
// Wall-clock milliseconds the last Present spent after the frame was drawn: putting it in the
// window and waiting for the display's next refresh (with vsync, or the refresh Testing.h
// simulates). A frame's own work is its time without this.
double GetPresentWaitMs();

// The canvas size the game draws in, as the Config asked; its pixels follow the window.
int GetCanvasWidth();
int GetCanvasHeight();

// Covers the desktop, or goes back to a window. 0, or -1 without a window or when the system
// refuses (the mode stays).
int SetFullscreenEnabled(bool on);
// True while the window covers the desktop.
bool IsFullscreenEnabled();
// Sizes the window (not the canvas). 0, or -1 without a window or for a size below 1.
int SetWindowSize(int w, int h);
// Shows the picture in the file at `path` (PNG, BMP, ...) as the window's icon, in its title
// bar and the task bar. 0, or -1 without a window, or when the file is no picture of at most
// 1024 x 1024 pixels.
int SetWindowIcon(const char* path);

} // namespace kit
