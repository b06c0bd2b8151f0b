// 2D raster work for the builder's pictures: coverage masks (text through FreeType, shapes),
// blur, and an RGBA canvas that masks are painted onto and saved as PNG.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Coverage 0..1 per pixel.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> value;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), value(static_cast<size_t>(w) * h, 0.0f) {}
    float At(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : value[static_cast<size_t>(y) * width + x];
    }
    float& Ref(int x, int y) { return value[static_cast<size_t>(y) * width + x]; }
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Draws `text` with the font file at `pixelSize` into a mask of the given size, centred; the
// size is reduced until the ink fits inside the margins. Empty mask when the font cannot load.
Mask RenderTextFitted(const std::string& fontPath, const std::string& text, int pixelSize, int width, int height,
                      int marginX, int marginY);

// Gaussian blur of a mask (separable), sigma in pixels.
Mask Blur(const Mask& mask, float sigma);

// Anti-aliased rounded rectangle centred in a mask of the given size.
Mask RoundedRect(int width, int height, float rectWidth, float rectHeight, float radius);

// Straight RGBA in 0..1, composited with "over".
class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints colour through the mask (same size as the canvas) at the given opacity.
    void Paint(const Mask& mask, Rgb color, float opacity);
    // Paints with a colour that varies per pixel.
    void Paint(const Mask& mask, const std::function<Rgb(int x, int y)>& color, float opacity);
    // Draws `picture` over this canvas, shrunk or grown to the box at (x, y), width x height
    // (each target pixel averages the picture's area it covers).
    void PaintPicture(const Canvas& picture, float x, float y, float width, float height);
    bool SavePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

} // namespace assetgen
