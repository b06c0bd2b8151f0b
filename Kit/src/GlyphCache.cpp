/*
 * Looks glyphs up by face, size and character, rasterising a missing one into the shared atlas
 * and, on request, adding a dilated copy as its outline. The map's rectangles point into the
 * atlas, so the two are always emptied together. Running out of room is handled by clearing both
 * and starting again with the glyph in hand.
 */
#include "GlyphCache.h"

#include <algorithm>
#include <vector>

namespace kit::text {

namespace {

uint64_t KeyOf(int faceId, int pixels, char32_t c)
{
    // Face 2 at 16 pixels with 'A' gives 0x0002001000000041. Face ids and sizes must stay below
    // 65536 or keys would collide.
    return static_cast<uint64_t>(faceId & 0xFFFF) << 48 |
           static_cast<uint64_t>(pixels & 0xFFFF) << 32 | c;
}

// The coverage grown by one pixel in every direction: each pixel takes the strongest of its
// 3 x 3 neighbourhood.
std::vector<uint8_t> Dilate(const GlyphAtlas& atlas, const PixelRect& r)
{
    // A 5 x 7 fill gives a 7 x 9 result. Source pixel (x, y) spreads over (x, y) to (x + 2, y +
    // 2), centred on (x + 1, y + 1), so no write needs a bounds check.
    const int w = r.w + 2, h = r.h + 2;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const uint8_t v = atlas.At(r.x + x, r.y + y);
            if (v == 0) continue;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx) {
                    uint8_t& o = out[static_cast<size_t>(y + dy) * w + x + dx];
                    o = std::max(o, v);
                }
        }
    }
    return out;
}

} // namespace

GlyphCache::GlyphCache(int atlasSize) : atlas_(atlasSize) {}

void GlyphCache::Clear()
{
    glyphs_.clear();
    atlas_.Clear();
}

bool GlyphCache::AddToAtlas(const uint8_t* coverage, int w, int h, PixelRect* where)
{
    if (atlas_.Add(coverage, w, h, where)) return true;
    Clear();
    return atlas_.Add(coverage, w, h, where);
}

CachedGlyph& GlyphCache::Rasterise(FontFace& face, int faceId, int pixels, char32_t c)
{
    const uint64_t key = KeyOf(faceId, pixels, c);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    CachedGlyph glyph;
    GlyphBitmap bitmap;
    if (face.SetPixelSize(pixels)) face.RenderGlyph(c, &bitmap);
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.advance = bitmap.advance;
    // The glyph enters the map only after this, because AddToAtlas may clear the map. A failed
    // render is cached as well, and is not tried again until a clear.
    if (bitmap.width > 0)
        glyph.hasFill = AddToAtlas(bitmap.coverage.data(), bitmap.width, bitmap.height,
                                   &glyph.fill);
    return glyphs_.emplace(key, glyph).first->second;
}

const CachedGlyph& GlyphCache::Get(FontFace& face, int faceId, int pixels, char32_t c,
                                   bool withEdge)
{
    for (bool retried = false;; retried = true) {
        CachedGlyph& glyph = Rasterise(face, faceId, pixels, c);
        if (!withEdge || glyph.edgeMade) return glyph;
        // Set before the attempt, so an outline that can't be made is not retried on each Get.
        glyph.edgeMade = true;
        if (!glyph.hasFill) return glyph;
        const std::vector<uint8_t> edge = Dilate(atlas_, glyph.fill);
        if (atlas_.Add(edge.data(), glyph.width + 2, glyph.height + 2, &glyph.edge)) {
            glyph.hasEdge = true;
            return glyph;
        }
        if (retried) return glyph; // too large even for an empty atlas
        // This destroys the entry `glyph` refers to; the next round fetches a new one.
        Clear(); // the fill goes too; both are made again side by side
    }
}

} // namespace kit::text
