// Where each character of a string goes: pen positions from the glyphs' advances.
#pragma once
#include <string>
#include <vector>

#include "GlyphCache.h"

namespace kit::text {

struct PlacedGlyph {
    char32_t c = 0;
    int x = 0; // pen position from the text's left edge
    int y = 0; // top of the glyph's line from the text's top edge
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;  // the widest line
    int height = 0; // lines x pixels
};

// Lays out one string in the face at `pixels`; lines are `pixels` tall and "\n" starts a
// new one. Other control characters take no room.
TextLayout LayoutText(GlyphCache& cache, FontFace& face, int faceId, int pixels,
                      const std::u32string& text);

// The box the glyph's fill covers, relative to the text's top-left, given the face's baseline.
PixelRect GlyphBox(const PlacedGlyph& placed, const CachedGlyph& glyph, int baseline);

} // namespace kit::text
