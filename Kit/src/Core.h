// Start-up, shut-down and event hooks between the core's files (window, time, input, canvas,
// 2D drawing, filters).
#pragma once
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <cstdint>
#include <vector>

#include "kit/Types.h"

namespace kit::core {

// QuietLinux.cpp (QuietWindows.cpp): called before SDL and OpenAL start.
void PreferReachableVideoDrivers();
void QuietSoundLibraries();

// Time.cpp
void InitClock(bool virtualClock);
void ShutdownClock();
// With a simulated display (Testing.h), moves the virtual clock on to its next refresh.
void WaitForSimulatedRefresh();

// Input.cpp: fed every SDL event by ProcessMessages, after BeginInputFrame.
void ResetInput();
void BeginInputFrame();
void HandleInputEvent(const SDL_Event& event);

// Gamepad.cpp: the same for game controllers. Start opens the pads already plugged in (through
// the events SDL sends for them); Stop closes them all.
void InitGamepads(bool headless);
void ShutdownGamepads();
void BeginGamepadFrame();
void HandleGamepadEvent(const SDL_Event& event);

// Window.cpp: the letterbox between window points and canvas pixels.
void WindowToCanvas(int wx, int wy, int* cx, int* cy);
void CanvasToWindow(int cx, int cy, int* wx, int* wy);
SDL_Window* GetWindow();
// Fits the canvas's pixels to the window's letterbox (Screen.cpp's FitCanvas).
void FitCanvasToWindow();
// Puts the resolved frame into the window, letterboxed, and swaps.
void ShowResolvedFrame();

// Screen.cpp: the canvas and the draw target. `samples` is the world's multisampling.
bool InitCanvas(int width, int height, int samples);
void ShutdownCanvas();
GLuint GetCanvasFramebuffer();
// Gives the canvas as many pixels as a frame shown at width x height has, at most its
// coordinate size. The last presented frame is kept (scaled); on failure nothing changes.
void FitCanvas(int width, int height);
void GetCanvasPixels(int* w, int* h);
// Copies the canvas into the frame that Present shows and captures read.
void ResolveCanvas();
// The last resolved frame at the canvas's pixel size, bottom row first: what Present shows.
unsigned GetResolvedFramebuffer();
// The same frame at the canvas's coordinate size: what captures read. 0 when it can't be made.
unsigned GetPresentedFramebuffer();
// That frame's pixels, RGBA rows bottom first as GL reads them; empty when it can't be made.
std::vector<uint8_t> ReadPresentedPixels(int x, int bottom, int width, int height);
// Clears a draw target's depth, and its colour too when asked.
void ClearTarget(int target, Color c, bool colorToo);
void ResetDrawTargetIfReleased(int handle);

// PngWriter.cpp: the background writer of SaveCanvasPngInBackground. Stop writes what is
// queued and ends the thread. Pixels are RGBA rows bottom first, as GL reads them; the file
// has RGB rows top first.
bool WriteOpaquePng(const char* path, int width, int height, const std::vector<uint8_t>& rgba);
void QueuePngWrite(const char* path, int width, int height, std::vector<uint8_t> rgba);
void WaitForPngWrites();
void ShutdownPngWriter();
// WorldLayer.cpp: the 3D world below full scale. `target` is kCanvas or a screen handle.
void InitWorldLayer(int samples);
void ShutdownWorldLayer();
// A clear of `target`. True when the layer takes it over and does it only if needed.
bool WorldTargetCleared(int target, Color color);
// Puts the world drawn so far into `target` before it is read.
void FlushWorld(int target);
// The same before something else is drawn into `target`: later 3D draws go straight into it
// until it is cleared again.
void DrawingOver(int target);
void ForgetWorld(int target);
// While all of `target`'s picture is the world in a single-sampled layer not yet scaled into
// it, that layer's texture and size, so a reader can take it as it is and spare the scaling.
// False otherwise.
bool GetUnflushedWorld(int target, GLuint* texture, int* width, int* height);

// Draw2D.cpp and Filter.cpp: their GL programs.
bool InitDraw2D();
void ShutdownDraw2D();
bool InitFilters();
void ShutdownFilters();

// HeadlessLinux.cpp, HeadlessWindows.cpp: SDL's video driver for runs without a window on
// screen.
const char* HeadlessVideoDriver();

} // namespace kit::core
