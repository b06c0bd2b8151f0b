// Start-up, shut-down and event hooks between the core's files (window, time, input, canvas,
// 2D drawing, filters).
#pragma once
#include <SDL2/SDL.h>

namespace kit::core {

// Time.cpp
void StartClock(bool virtualClock);
void StopClock();

// Input.cpp: fed every SDL event by ProcessMessages.
void ResetInput();
void HandleInputEvent(const SDL_Event& event);

// Window.cpp: the letterbox between window points and canvas pixels.
void WindowToCanvas(int wx, int wy, int* cx, int* cy);
void CanvasToWindow(int cx, int cy, int* wx, int* wy);
SDL_Window* GetWindow();

// Screen.cpp: the canvas and the draw target.
bool StartCanvas(int width, int height, int samples);
void StopCanvas();
// Copies the multisampled canvas into the frame that Present shows and captures read.
void ResolveCanvas();
// The last resolved frame: framebuffer and texture, bottom row first.
unsigned GetResolvedFramebuffer();
void ResetDrawTargetIfReleased(int handle);

// Draw2D.cpp and Filter.cpp: their GL programs.
bool StartDraw2D();
void StopDraw2D();
bool StartFilters();
void StopFilters();

// HeadlessLinux.cpp, HeadlessWindows.cpp: SDL's video driver for runs without a window on
// screen.
const char* HeadlessVideoDriver();

} // namespace kit::core
