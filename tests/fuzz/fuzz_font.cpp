// Font loading and rasterising on arbitrary bytes: FreeType sees whatever a damaged font file
// holds, and the glyph cache must cope with whatever boxes come out.
#include <cstddef>
#include <cstdint>

#include "FontFace.h"
#include "GlyphCache.h"
#include "TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto face = kit::text::FontFace::LoadMemory(data, size);
    if (!face) return 0;
    kit::text::GlyphCache cache(64); // small, so overflow and refill happen too
    for (int pixels : {1, 24, 45}) {
        face->SetPixelSize(pixels);
        face->Baseline();
        const auto layout = kit::text::LayoutText(cache, *face, 0, pixels, U"Aあ一▽\uFFFD");
        for (const auto& placed : layout.glyphs) {
            const auto& glyph = cache.Get(*face, 0, pixels, placed.c, true);
            kit::text::GlyphBox(placed, glyph, face->Baseline());
        }
    }
    return 0;
}
