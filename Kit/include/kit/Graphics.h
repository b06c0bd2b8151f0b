// Images and off-screen screens (both are "graphics" handles), the draw target and the
// switches every draw obeys, 2D drawing, filters and reading the canvas.
#pragma once
#include "kit/Types.h"

namespace kit {

enum BlendMode : int { BLEND_NONE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2 };
enum DrawMode : int { DRAWMODE_NEAREST = 0, DRAWMODE_BILINEAR = 1 };

// --- Images --------------------------------------------------------------------------------

// Loads a PNG (JPEG/BMP where stb reads them). -1 when missing or corrupt.
int LoadImage(const char* path);
// Makes an image from RGBA8 pixels (top row first). -1 on bad sizes.
int LoadImageFromPixels(const uint8_t* rgba, int width, int height);
// Decodes a PNG (or what else stb reads) held in memory. -1 when corrupt.
int LoadImageFromMemory(const void* data, int size);
// An opaque image of the last presented canvas frame, made without a file. -1 on failure.
int LoadImageFromCanvas();
// Size of an image or screen; -1 for a bad handle.
int GetImageSize(int image, int* width, int* height);

// --- Screens and the draw target -----------------------------------------------------------

// A render target of its own size with a depth buffer, drawable like an image. -1 on failure.
int LoadScreen(int width, int height, bool withAlpha);
// The draw target for every later draw: a screen handle, or kCanvas. 0, or -1 for a bad handle.
constexpr int kCanvas = -2;
int SetDrawTarget(int screenOrCanvas);
// The current draw target: a screen handle or kCanvas.
int GetDrawTarget();

// The colour ClearDrawTarget fills with (transparent black at Init).
void SetClearColor(Color c);
// Clears the current draw target (colour and depth).
void ClearDrawTarget();

// --- Drawing switches ----------------------------------------------------------------------

// Blend mode with a parameter 0..255 (clamped): the opacity for ALPHA, the strength for ADD.
// Unknown modes mean BLEND_NONE.
void SetBlendMode(BlendMode mode, int param);
// The blend mode and parameter last set.
void GetBlendMode(BlendMode* mode, int* param);
// How stretched images are sampled; unknown modes mean DRAWMODE_NEAREST.
void SetDrawMode(DrawMode mode);
// Multiplies every 2D draw's colour (0..255 each, clamped).
void SetDrawBrightness(int r, int g, int b);

// How many pixels the 3D world is drawn with: a share of each draw target's size (25 to 100
// percent) and multisampling (1, 2 or 4). At 100 the world goes straight into its target and
// the canvas takes the samples; below it models and billboards are drawn into a smaller layer
// that is scaled into the target before anything reads it or draws over it, and the canvas,
// holding only 2D, has none. Sizes and coordinates stay those of the targets. -1 for values
// out of range. The starting quality is 100 percent with the Config's samples.
int SetRenderQuality(int scalePercent, int samples);
// The render quality last set.
void GetRenderQuality(int* scalePercent, int* samples);

// Off, every draw call returns at once (logic-only runs); on at Init unless the Config says.
void SetDrawingEnabled(bool on);
// True while drawing is on.
bool IsDrawingEnabled();

// --- 2D drawing ----------------------------------------------------------------------------

// 2D drawing onto the current draw target, in its pixels, y down. A -1 or dead handle draws
// nothing and returns -1; otherwise 0. `transparent` honours the image's alpha; without it
// alpha is 1.
int DrawImage(int x, int y, int image, bool transparent);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent);
int DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled);
// `image` at its size, opaque, with `added` stretched over the same rectangle (bilinear) and
// added to it: what DrawImage and then an additive DrawImageStretched give, in one pass.
int DrawImageAdding(int x, int y, int image, int added);

struct Vertex2D {
    float x = 0, y = 0;
    Color color;          // colour and alpha of the vertex
};
// Untextured triangles, three vertices each, with per-vertex colour; `transparent` uses the
// vertices' alpha.
int DrawTriangles2D(const Vertex2D* vertices, int triangleCount, bool transparent);

// --- Filters -------------------------------------------------------------------------------

// Filters from one graphics handle into another of the sizes they imply. Return 0 or -1.
// Bright pass: pixels whose luminance (0..255) is below `threshold` become opaque black, the
// rest are copied.
int FilterBrightPass(int src, int dst, int threshold);
// Shrinks by `factor` in each direction (box average); dst must be src size / factor.
int FilterShrink(int src, int dst, int factor);
// The bright pass and the shrink in one pass, without the full-size picture between them.
int FilterBrightShrink(int src, int dst, int threshold, int factor);
// Gauss blur with a kernel `pixelWidth` wide and `strength` (100 is about one pixel of sigma).
int FilterGaussBlur(int src, int dst, int pixelWidth, int strength);
// The same blur on an image or screen in place.
int FilterGaussBlurInPlace(int image, int pixelWidth, int strength);
// A display gamma over a screen or the canvas (kCanvas), in place, with the world drawn so far:
// each channel c (0..1) becomes c^(1/gamma), so above 1 the dark parts come up while black
// stays black and white stays white. Gamma 1 touches nothing. 0, or -1 for a bad handle or a
// gamma that is not above 0.
int FilterGammaInPlace(int screenOrCanvas, float gamma);

// --- Reading the canvas and screens --------------------------------------------------------

// Saves an area of the last presented canvas frame as a PNG. 0 or -1.
int SaveCanvasPng(int x1, int y1, int x2, int y2, const char* path);
// The same, but only the pixels are read now: the file is encoded and written on the kit's
// writer thread, in the order asked. 0 once queued, -1 when nothing could be read. A write
// that fails leaves no file and no error; Shutdown waits for the writes still queued.
int SaveCanvasPngInBackground(int x1, int y1, int x2, int y2, const char* path);
// Returns once every background save has been written or has failed.
void WaitForBackgroundSaves();
// Reads the last presented canvas frame (RGBA8, top row first, canvas size). 0 or -1.
int ReadCanvasPixels(uint8_t* rgba);
// Reads the pixels of a screen (RGBA8, top row first). 0 or -1.
int ReadScreenPixels(int screen, uint8_t* rgba);

} // namespace kit
