// One FreeType face: loading from a file or from memory, and rasterising glyphs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace kit::text {

// One rasterised glyph: coverage 0..255, `width` x `height`, top row first.
struct GlyphBitmap {
    int left = 0;    // from the pen to the bitmap's left edge
    int top = 0;     // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    int advance = 0; // pen movement in pixels
    std::vector<uint8_t> coverage;
};

// Loading never throws: a file FreeType cannot read gives null, and a glyph it cannot render
// comes out empty.
class FontFace {
public:
    static std::unique_ptr<FontFace> LoadFile(const std::string& path, int index);
    static std::unique_ptr<FontFace> LoadMemory(const uint8_t* data, size_t size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool SetPixelSize(int pixels);
    // From the top of a line of the current size down to the baseline. Lines are `pixels`
    // tall, so the face's ascent and descent are scaled to fit that height.
    int Baseline() const;
    // Renders one character at the current size. A glyph the face cannot render comes out
    // with no pixels (and false); its advance is kept when the face gave one.
    bool RenderGlyph(char32_t c, GlyphBitmap* out);
    std::string FamilyName() const;

private:
    FontFace(FT_FaceRec_* face, std::vector<uint8_t> memory);

    FT_FaceRec_* face_;
    std::vector<uint8_t> memory_; // FreeType reads a memory face in place
    int pixels_ = 0;
};

// Releases FreeType itself once no face is left (the kit's shutdown).
void ReleaseFontLibrary();

} // namespace kit::text
