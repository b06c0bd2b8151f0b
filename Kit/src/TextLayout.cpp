/*
 * Walks a string with a pen that moves by each glyph's cached advance, and turns a pen position
 * into the pixel box of its glyph.
 */
#include "TextLayout.h"

#include <algorithm>

namespace kit::text {

TextLayout LayoutText(GlyphCache& cache, FontFace& face, int faceId, int pixels,
                      const std::u32string& text)
{
    TextLayout layout;
    int x = 0, y = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            x = 0;
            y += pixels;
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        layout.glyphs.push_back(PlacedGlyph{c, x, y});
        x += cache.Get(face, faceId, pixels, c).advance;
        layout.width = std::max(layout.width, x);
    }
    // y is the top of the last line, so two lines at 16 pixels give 16 + 16 = 32; a trailing
    // newline adds a line.
    layout.height = text.empty() ? 0 : y + pixels;
    return layout;
}

PixelRect GlyphBox(const PlacedGlyph& placed, const CachedGlyph& glyph, int baseline)
{
    // glyph.top counts upwards from the baseline, hence the subtraction.
    return PixelRect{placed.x + glyph.left, placed.y + baseline - glyph.top, glyph.width,
                     glyph.height};
}

} // namespace kit::text
