// A picture read back from the kit (the presented canvas or an off-screen screen), RGBA8 with
// the top row first, and the few measures the picture tests make of it.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "kit/Graphics.h"
#include "kit/Window.h"

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Channels equal within `tolerance` (blending rounds differently across drivers).
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 1)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A mean colour, and its grey level.
struct Rgb {
    float r = 0, g = 0, b = 0;
    float Level() const { return (r + g + b) / 3.0f; }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // empty when the read failed

    bool Read() const { return !pixels.empty(); }

    Rgba At(int x, int y) const
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Mean colour of the rectangle [x1, x2) x [y1, y2).
    Rgb Mean(int x1, int y1, int x2, int y2) const
    {
        Rgb sum;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const Rgba c = At(x, y);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
            }
        }
        const float n = static_cast<float>((x2 - x1) * (y2 - y1));
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    Rgb Whole() const { return Mean(0, 0, width, height); }

    // Share of the rectangle's pixels where a channel differs from `other`'s by more than
    // `by` levels.
    float ShareDiffering(const Picture& other, int by, int x1, int y1, int x2, int y2) const
    {
        int differing = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const Rgba a = At(x, y), b = other.At(x, y);
                differing += std::abs(a.r - b.r) > by || std::abs(a.g - b.g) > by ||
                             std::abs(a.b - b.b) > by;
            }
        }
        return static_cast<float>(differing) / static_cast<float>((x2 - x1) * (y2 - y1));
    }

    // Pixels of the rectangle whose red is above `level`.
    int CountRedAbove(int level, int x1, int y1, int x2, int y2) const
    {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) count += At(x, y).r > level;
        return count;
    }
};

// The last presented frame.
inline Picture ReadCanvas()
{
    Picture picture{kit::GetCanvasWidth(), kit::GetCanvasHeight(), {}};
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    if (kit::ReadCanvasPixels(picture.pixels.data()) != 0) picture.pixels.clear();
    return picture;
}

// The last presented frame, also saved as `path` for a person to look at.
inline Picture ReadAndSaveCanvas(const std::string& path)
{
    Picture picture = ReadCanvas();
    kit::SaveCanvasPng(0, 0, picture.width, picture.height, path.c_str());
    return picture;
}

// An off-screen screen's contents.
inline Picture ReadScreen(int screen)
{
    Picture picture;
    if (kit::GetImageSize(screen, &picture.width, &picture.height) != 0) return picture;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    if (kit::ReadScreenPixels(screen, picture.pixels.data()) != 0) picture.pixels.clear();
    return picture;
}

// Red of the presented pixel (x, y); -1 when the canvas cannot be read.
inline int PresentedRed(int x, int y)
{
    const Picture picture = ReadCanvas();
    return picture.Read() ? picture.At(x, y).r : -1;
}
