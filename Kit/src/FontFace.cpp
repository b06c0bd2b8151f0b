/*
 * Loads faces through one FreeType library, started on first use and shared by them, and turns
 * characters into 8-bit coverage bitmaps. A loader hands the open face to a FontFace, which closes
 * it on destruction; a count of live faces keeps the library from being released under them.
 * SetPixelSize must succeed before RenderGlyph will draw, and Baseline works from the same size.
 */
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace kit::text {

namespace {

// Glyphs larger than this are treated as broken (no real glyph at our sizes comes near).
constexpr int kMaxGlyphSide = 1024;

FT_Library gLibrary = nullptr;
int gLiveFaces = 0;

FT_Library Library()
{
    if (!gLibrary && FT_Init_FreeType(&gLibrary) != 0) gLibrary = nullptr;
    return gLibrary;
}

// Copies a GRAY or MONO FreeType bitmap into top-row-first 8-bit coverage.
bool CopyCoverage(const FT_Bitmap& bitmap, GlyphBitmap* out)
{
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0) return true; // a space
    if (w > kMaxGlyphSide || h > kMaxGlyphSide || !bitmap.buffer) return false;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    const long pitch = bitmap.pitch;
    // A row must hold its pixels: 10 mono pixels need (10 + 7) / 8 = 2 bytes. A shorter pitch is
    // refused before the loop reads past a row.
    if ((mono ? (w + 7) / 8 : w) > std::labs(pitch)) return false;
    // A negative pitch stores the rows bottom-up; the top row is then the last in memory.
    const unsigned char* row = bitmap.buffer + (pitch < 0 ? -pitch * (h - 1) : 0);
    // Gray values run from 0 to num_grays - 1; with 16 grays, 15 becomes 15 * 255 / 15 = 255.
    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    out->width = w;
    out->height = h;
    out->coverage.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y, row += pitch) {
        for (int x = 0; x < w; ++x) {
            int v;
            if (mono) {
                v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                v = std::min(255, row[x] * 255 / levels);
            }
            out->coverage[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(v);
        }
    }
    return true;
}

} // namespace

std::unique_ptr<FontFace> FontFace::LoadFile(const std::string& path, int index)
{
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), index, &face) != 0) return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(face, {}));
}

std::unique_ptr<FontFace> FontFace::LoadMemory(const uint8_t* data, size_t size)
{
    FT_Library lib = Library();
    if (!lib || !data || size == 0) return nullptr;
    std::vector<uint8_t> memory(data, data + size);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, memory.data(), static_cast<FT_Long>(memory.size()), 0, &face) != 0)
        return nullptr;
    // Moving the vector hands over its buffer without relocating the bytes, so the pointer
    // FreeType holds stays good.
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(memory)));
}

FontFace::FontFace(FT_FaceRec_* face, std::vector<uint8_t> memory)
    : face_(face), memory_(std::move(memory))
{
    ++gLiveFaces;
}

FontFace::~FontFace()
{
    // The face goes first: memory_, which it may still read, is destroyed only after this body.
    FT_Done_Face(face_);
    --gLiveFaces;
}

bool FontFace::SetPixelSize(int pixels)
{
    if (pixels <= 0) return false;
    if (pixels == pixels_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
        // Zero makes RenderGlyph refuse and keeps the early return above from accepting the old
        // size again.
        pixels_ = 0;
        return false;
    }
    pixels_ = pixels;
    return true;
}

int FontFace::Baseline() const
{
    const double ascent = face_->ascender;
    const double height = face_->ascender - static_cast<double>(face_->descender);
    double baseline = pixels_ * 0.8;
    if (FT_IS_SCALABLE(face_) && ascent > 0 && height >= ascent) {
        // Ascender 800 and descender -200 at 20 pixels give 20 * 800 / 1000 = 16.
        baseline = pixels_ * ascent / height;
    } else if (face_->size && face_->size->metrics.ascender > 0) {
        baseline = face_->size->metrics.ascender / 64.0;
    }
    return std::clamp(static_cast<int>(std::lround(baseline)), 0, pixels_);
}

bool FontFace::RenderGlyph(char32_t c, GlyphBitmap* out)
{
    *out = GlyphBitmap{};
    if (pixels_ == 0) return false;
    // An unmapped character gives index 0, the face's missing-glyph shape, which is no failure in
    // itself.
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    // Advances come in 1/64 pixel: 672 (10.5 pixels) rounds to (672 + 32) >> 6 = 11.
    const long advance = (slot->advance.x + 32) >> 6;
    out->advance = static_cast<int>(std::clamp<long>(advance, 0, 4L * pixels_));
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    if (!CopyCoverage(slot->bitmap, out)) {
        out->width = out->height = 0;
        out->coverage.clear();
        return false;
    }
    out->left = std::clamp(slot->bitmap_left, -4 * pixels_, 4 * pixels_);
    out->top = std::clamp(slot->bitmap_top, -4 * pixels_, 4 * pixels_);
    return true;
}

std::string FontFace::FamilyName() const
{
    return face_->family_name ? face_->family_name : "";
}

void ReleaseFontLibrary()
{
    // FT_Done_FreeType also destroys open faces, which their destructors would then close twice.
    // After a release, the next load starts the library again.
    if (gLibrary && gLiveFaces == 0) {
        FT_Done_FreeType(gLibrary);
        gLibrary = nullptr;
    }
}

} // namespace kit::text
