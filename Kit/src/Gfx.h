// What the window/2D core offers the kit's 3D and text modules. Every draw sets the GL state
// it needs itself (program, depth test, blend), so modules never depend on each other's leftovers.
#pragma once
#include <cstdint>

#include "kit/Graphics.h"

namespace kit::gfx {

// True when a GL context exists and drawing is on; draws return early otherwise.
bool Ready();
// Binds the current draw target's framebuffer and sets the viewport to its pixels.
void BindDrawTarget();
// The draw target's size in the coordinates drawn with, and in pixels: they differ only for
// the canvas shown in a smaller window.
void GetDrawTargetSize(int* w, int* h);
void GetDrawTargetPixels(int* w, int* h);
// Pixels per coordinate, across and down: below 1 only there.
void GetDrawTargetScale(double* sx, double* sy);
// Binds where 3D draws into the current draw target go: the target itself, or the smaller
// world layer of the render quality. The viewport covers it.
void BindWorldTarget();
// The GL texture of an image or screen. False for a bad handle. Textures keep GL's row order:
// v = 0 is the bottom row of the picture, v = 1 the top.
bool GetImageTexture(int image, unsigned* texture, int* w, int* h);
// Applies the current blend mode to GL (used by billboards and text).
void ApplyBlend();
// Current blend parameter as 0..1 (the opacity for alpha blending, strength for additive).
float BlendAlpha();
// Draw-brightness multiplier, 0..1 each channel.
void GetDrawBrightness(float rgb[3]);
// Draws a textured rectangle in draw-target pixels (top-left origin) with a tint, under the
// current blend mode. (u1, v1) goes to the (x1, y1) corner. The blend parameter and the draw
// brightness are applied here: pass the plain colour. Used by text.
void DrawTexturedRect(unsigned texture, float x1, float y1, float x2, float y2, float u1,
                      float v1, float u2, float v2, const float tint[4], bool transparent,
                      bool singleChannelAlpha);

} // namespace kit::gfx

namespace kit::internal {

// Module start-up and shut-down hooks, called by Init and Shutdown in Window.cpp.
void InitModels();
void ShutdownModels();
void InitText();
void ShutdownText();
int InitSound(bool enabled, bool loopback);
void ShutdownSound();
void ShutdownCollision();
// Mixes `ms` of audio on the loopback device (virtual clock).
void AdvanceSound(int ms);

} // namespace kit::internal
