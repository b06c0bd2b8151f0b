/*
 * Turns text, shapes and pictures into pixels. Text and rounded boxes are first made as coverage
 * masks, which can be blurred and then painted onto a canvas in a colour and opacity. The canvas
 * keeps its colour already multiplied by alpha, so painting a mask and drawing another canvas use
 * the same "over" sum, and only saving divides alpha out again. Later paints cover earlier ones,
 * so call order decides what lies on top. Mask reads outside the bounds give 0, while writes are
 * unchecked and must stay inside.
 */
#include "Raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files.h"

namespace assetgen {

namespace {

struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // pixels from the pen origin, y down
};

// Walks the glyphs of `text`, calling `place` with each rendered bitmap and its top-left
// relative to the pen origin at the baseline.
template <typename Place>
void ForEachGlyph(FT_Face face, const std::string& text, Place place) {
    // The pen advances in whole pixels. FreeType gives advances and kerning in 1/64 pixel, hence
    // the shifts by 6: an advance of 640 moves the pen 10 pixels. Each byte of the text is looked
    // up as one character code.
    int pen = 0;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x >> 6;
        }
        // A glyph that fails to load is skipped without moving the pen, and the next one kerns
        // against the last glyph that did load.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        // The slot belongs to the face and is overwritten by the next load, so `place` must use
        // the bitmap before it returns. FreeType measures bitmap_top upwards from the baseline, so
        // it is negated for y down.
        const FT_GlyphSlot slot = face->glyph;
        place(slot->bitmap, pen + slot->bitmap_left, -slot->bitmap_top);
        pen += slot->advance.x >> 6;
        previous = index;
    }
}

InkBox MeasureInk(FT_Face face, const std::string& text) {
    // Starts inside out so that the first inked glyph sets all four sides. Text without ink leaves
    // it that way, with a negative width and height that pass any fit test with sensible margins.
    InkBox box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    ForEachGlyph(face, text, [&](const FT_Bitmap& bitmap, int x, int y) {
        // Blank glyphs such as spaces have no bitmap; they still move the pen but must not stretch
        // the box.
        if (bitmap.width == 0 || bitmap.rows == 0) return;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + static_cast<int>(bitmap.width));
        box.bottom = std::max(box.bottom, y + static_cast<int>(bitmap.rows));
    });
    return box;
}

} // namespace

Mask RenderTextFitted(const std::string& fontPath, const std::string& text, int pixelSize, int width, int height,
                      int marginX, int marginY) {
    Mask mask(width, height);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return Mask();
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return Mask();
    }
    const int fitW = width - 2 * marginX, fitH = height - 2 * marginY;
    InkBox box;
    // Tries sizes one pixel at a time and stops at the first that fits. The face keeps the last
    // size set, and the drawing pass below relies on that matching `box`. If even size 4 is too
    // big, it is used anyway and clipped to the mask.
    for (int size = pixelSize; size >= 4; --size) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        box = MeasureInk(face, text);
        if (box.right - box.left <= fitW && box.bottom - box.top <= fitH) break;
    }
    // Centres the ink rather than the pen advance. With width 100 and ink from 2 to 42, the origin
    // is 30 - 2 = 28, so the ink covers 30 to 70.
    const int originX = (width - (box.right - box.left)) / 2 - box.left;
    const int originY = (height - (box.bottom - box.top)) / 2 - box.top;
    ForEachGlyph(face, text, [&](const FT_Bitmap& bitmap, int x, int y) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int px = originX + x + static_cast<int>(col), py = originY + y + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const float coverage = bitmap.buffer[row * bitmap.pitch + col] / 255.0f;
                // Glyph bitmaps may overlap, for instance after kerning; taking the larger
                // coverage keeps one glyph's empty corner from erasing its neighbour.
                mask.Ref(px, py) = std::max(mask.At(px, py), coverage);
            }
        }
    });
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mask;
}

Mask Blur(const Mask& mask, float sigma) {
    // The kernel reaches three sigmas each way, beyond which a Gaussian is almost nothing: sigma 2
    // gives radius 6 and 13 weights. Sigma must be above zero, as the weights divide by its
    // square.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-0.5f * i * i / (sigma * sigma));
    // Weights are scaled to sum to 1, so a uniform area keeps its value. Near the mask's border
    // the outside counts as 0, so coverage fades there.
    for (float& k : kernel) k /= sum;
    Mask across(mask.width, mask.height), out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i) v += mask.At(x + i, y) * kernel[i + radius];
            across.Ref(x, y) = v;
        }
    // The second pass must read the finished horizontal result, not the source, for the two 1D
    // passes to equal a full 2D blur.
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i) v += across.At(x, y + i) * kernel[i + radius];
            out.Ref(x, y) = v;
        }
    return out;
}

Mask RoundedRect(int width, int height, float rectWidth, float rectHeight, float radius) {
    Mask mask(width, height);
    const float cx = width * 0.5f, cy = height * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Signed distance to the rounded box, sampled at the pixel centre.
            const float qx = std::fabs(x + 0.5f - cx) - (rectWidth * 0.5f - radius);
            const float qy = std::fabs(y + 0.5f - cy) - (rectHeight * 0.5f - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // The first term measures distance outside the inner box, the second is negative
            // inside it, and subtracting the radius rounds the corners.
            const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // Turns distance into a one-pixel edge ramp: half a pixel inside gives 1, on the edge
            // 0.5, half a pixel outside 0.
            mask.Ref(x, y) = std::clamp(0.5f - d, 0.0f, 1.0f);
        }
    return mask;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Canvas::Paint(const Mask& mask, Rgb color, float opacity) {
    Paint(mask, [color](int, int) { return color; }, opacity);
}

void Canvas::Paint(const Mask& mask, const std::function<Rgb(int x, int y)>& color, float opacity) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float a = std::clamp(mask.At(x, y) * opacity, 0.0f, 1.0f);
            // Uncovered pixels are skipped before `color` is called, so the callback runs only
            // where something is painted.
            if (a <= 0) continue;
            const Rgb c = color(x, y);
            float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
            // Source colour is weighted by its alpha and what lies below by the remainder.
            // Painting alpha 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

void Canvas::PaintPicture(const Canvas& picture, float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return;
    // Picture pixels per target pixel: a picture 400 wide drawn 100 wide gives sx = 4, so each
    // target pixel averages four columns.
    const float sx = picture.width_ / width, sy = picture.height_ / height;
    for (int ty = 0; ty < height_; ++ty)
        for (int tx = 0; tx < width_; ++tx) {
            // The picture's area under this pixel, in picture pixels, clipped to the picture.
            const float x0 = std::max((tx - x) * sx, 0.0f), x1 = std::min((tx + 1 - x) * sx, float(picture.width_));
            const float y0 = std::max((ty - y) * sy, 0.0f), y1 = std::min((ty + 1 - y) * sy, float(picture.height_));
            if (x1 <= x0 || y1 <= y0) continue;
            float sum[4] = {0, 0, 0, 0};
            for (int py = static_cast<int>(y0); py < static_cast<int>(std::ceil(y1)); ++py)
                for (int px = static_cast<int>(x0); px < static_cast<int>(std::ceil(x1)); ++px) {
                    // The share of this picture pixel that lies in the covered area, so fractional
                    // edges count in proportion.
                    const float cover = (std::min(px + 1.0f, x1) - std::max(float(px), x0)) *
                                        (std::min(py + 1.0f, y1) - std::max(float(py), y0));
                    const float* p = &picture.premultiplied_[(static_cast<size_t>(py) * picture.width_ + px) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c] * cover;
                }
            // Parts of the pixel outside the picture stay uncovered.
            const float area = sx * sy;
            float* q = &premultiplied_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            // Dividing by the full area, not the clipped one, softens the border: an opaque
            // picture starting at x = 10.5 covers pixel 10 with alpha 0.5.
            const float a = sum[3] / area;
            for (int c = 0; c < 4; ++c) q[c] = sum[c] / area + q[c] * (1 - a);
        }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const float a = premultiplied_[i + 3];
        // PNG stores colour not multiplied by alpha, so it is divided out here; fully transparent
        // pixels become black instead of dividing by zero.
        for (int c = 0; c < 3; ++c) rgba[i + c] = toByte(a > 0 ? premultiplied_[i + c] / a : 0.0f);
        rgba[i + 3] = toByte(a);
    }
    std::vector<uint8_t> png;
    // The encoder may hand over its output in several pieces, so each is added at the end of the
    // buffer passed as context.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, rgba.data(), width_ * 4)) return false;
    return WriteFileBytes(path, png);
}

} // namespace assetgen
