// Rasterised glyphs by face, size and character, kept in one atlas.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "FontFace.h"
#include "GlyphAtlas.h"

namespace kit::text {

struct CachedGlyph {
    int left = 0, top = 0;   // as in GlyphBitmap
    int width = 0, height = 0;
    int advance = 0;
    bool hasFill = false;    // false for a space or a glyph that did not fit
    PixelRect fill;
    bool edgeMade = false;   // the outline was tried (it is made on first use only)
    bool hasEdge = false;
    PixelRect edge;          // (width + 2) x (height + 2), one pixel around the fill
};

class GlyphCache {
public:
    explicit GlyphCache(int atlasSize);

    // The glyph, rasterised on first use; `withEdge` also makes its outline. The reference
    // stays valid until the next Get: a full atlas is emptied and refilled.
    const CachedGlyph& Get(FontFace& face, int faceId, int pixels, char32_t c,
                           bool withEdge = false);
    GlyphAtlas& Atlas() { return atlas_; }
    void Clear();

private:
    bool AddToAtlas(const uint8_t* coverage, int w, int h, PixelRect* where);
    CachedGlyph& Rasterise(FontFace& face, int faceId, int pixels, char32_t c);

    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, CachedGlyph> glyphs_;
};

} // namespace kit::text
