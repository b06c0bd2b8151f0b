// Glyph coverage packed on shelves into one single-channel texture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::text {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size);

    // Copies w x h coverage (top row first) in. False when there is no room left.
    bool Add(const uint8_t* coverage, int w, int h, PixelRect* where);
    // Forgets every glyph; the texture is refilled as glyphs are added again.
    void Clear();
    int Size() const { return size_; }
    uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * size_ + x]; }

    // The GL texture holding everything added so far, created on first use. Needs a context.
    unsigned Texture();
    // Deletes the texture; without a live context it is only forgotten.
    void ReleaseTexture(bool contextAlive);

private:
    int size_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned texture_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0; // rows not yet uploaded
};

} // namespace kit::text
