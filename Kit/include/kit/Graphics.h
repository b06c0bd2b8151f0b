// Images and off-screen screens (both are "graphics" handles) and 2D drawing.
#pragma once
#include "kit/Types.h"

namespace kit {

enum BlendMode : int { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2 };
enum DrawMode : int { DRAWMODE_NEAREST = 0, DRAWMODE_BILINEAR = 1 };

// Loads a PNG (JPEG/BMP where stb reads them). -1 when missing or corrupt.
int LoadImage(const char* path);
// Makes an image from RGBA8 pixels (top row first). -1 on bad sizes.
int LoadImageFromPixels(const uint8_t* rgba, int width, int height);
// Decodes a PNG (or what else stb reads) held in memory. -1 when corrupt.
int LoadImageFromMemory(const void* data, int size);
// Size of an image or screen; -1 for a bad handle.
int GetImageSize(int image, int* width, int* height);

// 2D drawing onto the current draw target, in its pixels, y down. A -1 or dead handle draws
// nothing and returns -1. `transparent` honours the image's alpha; without it alpha is 1.
int DrawImage(int x, int y, int image, bool transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent);
int DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled);

struct Vertex2D {
    float x = 0, y = 0;
    Color color;          // colour and alpha of the vertex
};
// Untextured triangles, three vertices each, with per-vertex colour; `transparent` uses the
// vertices' alpha.
int DrawTriangles2D(const Vertex2D* vertices, int triangleCount, bool transparent);

// Blend mode with a parameter 0..255 (clamped): the opacity for ALPHA, the strength for ADD.
void SetBlendMode(BlendMode mode, int param);
void GetBlendMode(BlendMode* mode, int* param);
void SetDrawMode(DrawMode mode);
// Multiplies every 2D draw's colour (0..255 each).
void SetDrawBrightness(int r, int g, int b);

// --- Off-screen screens --------------------------------------------------------------------

// A render target of its own size with a depth buffer, drawable like an image. -1 on failure.
int LoadScreen(int width, int height, bool withAlpha);
// The draw target for every later draw: a screen handle, or kCanvas.
constexpr int kCanvas = -2;
int SetDrawTarget(int screenOrCanvas);
int GetDrawTarget();

// Filters from one graphics handle into another of the sizes they imply. Return 0 or -1.
// Bright pass: pixels whose luminance (0..255) is below `threshold` become opaque black, the
// rest are copied.
int FilterBrightPass(int src, int dst, int threshold);
// Shrinks by `factor` in each direction (box average); dst must be src size / factor.
int FilterShrink(int src, int dst, int factor);
// Gauss blur with a kernel `pixelWidth` wide and `strength` (100 is about one pixel of sigma).
int FilterGaussBlur(int src, int dst, int pixelWidth, int strength);
// The same blur on an image or screen in place.
int FilterGaussBlurInPlace(int image, int pixelWidth, int strength);

// Saves an area of the last presented canvas frame as a PNG. 0 or -1.
int SaveCanvasPng(int x1, int y1, int x2, int y2, const char* path);
// The same, but only the pixels are read now: the file is encoded and written on the kit's
// writer thread, in the order asked. 0 once queued, -1 when nothing could be read. A write
// that fails leaves no file and no error; Shutdown waits for the writes still queued.
int SaveCanvasPngInBackground(int x1, int y1, int x2, int y2, const char* path);
// Returns once every background save has been written or has failed.
void WaitForBackgroundSaves();
// An opaque image of the last presented canvas frame, made without a file. -1 on failure.
int LoadImageFromCanvas();
// Reads the last presented canvas frame (RGBA8, top row first, canvas size). 0 or -1.
int ReadCanvasPixels(uint8_t* rgba);
// Reads the pixels of a screen (RGBA8, top row first). 0 or -1.
int ReadScreenPixels(int screen, uint8_t* rgba);

} // namespace kit
