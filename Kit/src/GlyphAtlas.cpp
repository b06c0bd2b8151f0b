/*
 * Packs glyph coverage left to right on horizontal shelves in a CPU-side pixel array and mirrors
 * it to a GL texture on demand. Add writes only to the array and widens a range of dirty rows;
 * Texture uploads that range and empties it. Adding therefore needs no GL context, and many glyphs
 * can share one upload.
 */
#include "GlyphAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace kit::text {

namespace {
constexpr int kPadding = 1; // keeps bilinear sampling from bleeding into a neighbour
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, 0) {}

bool GlyphAtlas::Add(const uint8_t* coverage, int w, int h, PixelRect* where)
{
    if (w <= 0 || h <= 0 || w + kPadding > size_ || h + kPadding > size_) return false;
    // With size 256 and shelfX_ at 250, a glyph 10 wide needs 261 columns, so it starts a new
    // shelf below the tallest glyph of this one.
    if (shelfX_ + w + kPadding > size_) { // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_) return false;
    *where = PixelRect{shelfX_, shelfY_, w, h};
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(shelfY_ + y) * size_ + shelfX_],
                    coverage + static_cast<size_t>(y) * w, static_cast<size_t>(w));
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    // Bottom at or above top means nothing is waiting, so the range starts afresh from this glyph.
    if (dirtyBottom_ <= dirtyTop_) {
        dirtyTop_ = where->y;
        dirtyBottom_ = where->y + h;
    } else {
        dirtyTop_ = std::min(dirtyTop_, where->y);
        dirtyBottom_ = std::max(dirtyBottom_, where->y + h);
    }
    return true;
}

void GlyphAtlas::Clear()
{
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = 0;
    // All rows count as dirty, so the old glyphs are wiped from the texture too.
    dirtyBottom_ = size_;
}

unsigned GlyphAtlas::Texture()
{
    // This path binds nothing, so callers bind the returned name themselves.
    if (texture_ != 0 && dirtyBottom_ <= dirtyTop_) return texture_;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // coverage rows are not padded
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels_.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Whole rows are sent: a glyph at y 20 with height 12 uploads rows 20 to 31.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_, GL_RED,
                        GL_UNSIGNED_BYTE, &pixels_[static_cast<size_t>(dirtyTop_) * size_]);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    dirtyTop_ = dirtyBottom_ = 0;
    return texture_;
}

void GlyphAtlas::ReleaseTexture(bool contextAlive)
{
    if (texture_ != 0 && contextAlive) glDeleteTextures(1, &texture_);
    // With the name at 0, the next Texture call uploads the entire array again.
    texture_ = 0;
}

} // namespace kit::text
