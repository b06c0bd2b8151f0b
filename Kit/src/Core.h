// Start-up, shut-down and event hooks between the core's files (window, time, input, canvas,
// 2D drawing, filters).
#pragma once
#include <SDL2/SDL.h>
#include <cstdint>
#include <vector>

namespace kit::core {

// QuietLinux.cpp: called before SDL and OpenAL start.
void PreferReachableVideoDrivers();
void QuietSoundLibraries();

// Time.cpp
void StartClock(bool virtualClock);
void StopClock();

// Input.cpp: fed every SDL event by ProcessMessages, after BeginInputFrame.
void ResetInput();
void BeginInputFrame();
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

// PngWriter.cpp: the background writer of SaveCanvasPngInBackground. Stop writes what is
// queued and ends the thread.
void QueuePngWrite(const char* path, int width, int height, std::vector<uint8_t> rgb);
void WaitForPngWrites();
void StopPngWriter();

// Draw2D.cpp and Filter.cpp: their GL programs.
bool StartDraw2D();
void StopDraw2D();
bool StartFilters();
void StopFilters();

} // namespace kit::core
