// Text by pixel read-back on the headless kit: where the glyphs land and their outline.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessKit.h"

namespace {

using kittest::Picture;

const char kHereLine[] = "\x82\xb1\x82\xb1\x82\xcd\x88\xea\x91\xcc...\x81\x42 "; // ここは一体...。
const char kGothic[] = "\x82\x6c\x82\x72\x81\x40\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ　ゴシック
const kit::Color kWhite{255, 255, 255, 255};
const kit::Color kRed{255, 0, 0, 255};

struct Box {
    int x1, y1, x2, y2; // x2, y2 exclusive
    bool Contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

bool Lit(const Picture& p, int x, int y)
{
    const kittest::Rgba c = p.At(x, y);
    return c.r + c.g + c.b > 0;
}

// Lit pixels inside the box, and lit pixels anywhere outside it.
void CountLit(const Picture& p, const Box& box, int* inside, int* outside)
{
    *inside = *outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Lit(p, x, y)) ++(box.Contains(x, y) ? *inside : *outside);
}

class TextDraw : public kittest::HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        kit::SetClearColor(kit::Color{0, 0, 0, 255});
        kit::ClearDrawTarget();
        kit::SetFontFace(kGothic);
        kit::SetFontSize(24);
    }
    Picture DrawAlone(const char* sjis, kit::Color edge = kit::Color{0, 0, 0, 0})
    {
        kit::ClearDrawTarget();
        EXPECT_EQ(kit::DrawText(100, 200, sjis, kWhite, edge), 0);
        return PresentAndRead();
    }
};

TEST_F(TextDraw, JapaneseLineInsideItsBox)
{
    const int width = kit::GetTextWidth(kHereLine);
    ASSERT_EQ(width, 192);
    const Picture p = DrawAlone(kHereLine);
    int inside = 0, outside = 0;
    CountLit(p, Box{100, 200, 100 + width, 224}, &inside, &outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 192 * 24 / 10);
    // Each full-width cell holds its character; the trailing space stays dark.
    for (int cell = 0; cell < 5; ++cell) {
        CountLit(p, Box{100 + 24 * cell, 200, 124 + 24 * cell, 224}, &inside, &outside);
        EXPECT_GT(inside, 20) << "cell " << cell;
    }
    CountLit(p, Box{280, 200, 292, 224}, &inside, &outside);
    EXPECT_EQ(inside, 0);
}

TEST_F(TextDraw, HalfCharacterAtTheEndDrawsTheCharactersBeforeIt)
{
    const std::string line = kHereLine;
    const Picture whole = DrawAlone(line.substr(0, 13).c_str()); // ここは一体...
    const Picture cut = DrawAlone(line.substr(0, 14).c_str());   // ... and a lead byte
    EXPECT_EQ(cut.pixels, whole.pixels);
}

// The outline lies one pixel around the glyphs, under them, and only when its alpha is set.
TEST_F(TextDraw, EdgeColourOutlinesTheGlyphs)
{
    const Picture plain = DrawAlone(kHereLine, kit::Color{255, 0, 0, 0});
    const Picture edged = DrawAlone(kHereLine, kRed);
    const Box grown{99, 199, 293, 225}; // the line's box and one pixel around it
    int red = 0, redOutside = 0, redOverGlyph = 0, redAwayFromGlyph = 0;
    for (int y = 0; y < edged.height; ++y) {
        for (int x = 0; x < edged.width; ++x) {
            const kittest::Rgba c = edged.At(x, y);
            if (!(c.r > 200 && c.g < 40 && c.b < 40)) continue;
            ++red;
            redOutside += !grown.Contains(x, y);
            redOverGlyph += plain.At(x, y).g > 200;
            bool besideGlyph = false; // within a pixel of the glyph's own ink
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) besideGlyph |= Lit(plain, x + dx, y + dy);
            redAwayFromGlyph += !besideGlyph;
        }
    }
    EXPECT_EQ(redOutside, 0);
    EXPECT_EQ(redOverGlyph, 0);
    EXPECT_EQ(redAwayFromGlyph, 0);
    EXPECT_GT(red, 200);
    // The glyphs' solid middles are drawn over the outline in the text colour.
    int whiteKept = 0;
    for (int y = 200; y < 224; ++y)
        for (int x = 100; x < 292; ++x)
            whiteKept += plain.At(x, y) == kittest::Rgba{255, 255, 255, 255} &&
                         edged.At(x, y) == kittest::Rgba{255, 255, 255, 255};
    EXPECT_GT(whiteKept, 100);
}

TEST_F(TextDraw, BadCallsDrawNothing)
{
    EXPECT_EQ(kit::DrawText(100, 200, nullptr, kWhite), -1);
    EXPECT_EQ(kit::SetFontFace("NoSuchFamilyAnywhere"), -1); // falls back, still draws
    const Picture p = DrawAlone("A");
    int inside = 0, outside = 0;
    CountLit(p, Box{100, 200, 112, 224}, &inside, &outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// The frame as drawn, at the canvas's own pixels.
Picture ReadDrawn()
{
    Picture p;
    EXPECT_EQ(kit::ReadDrawnCanvasPixels(nullptr, &p.width, &p.height), 0);
    p.pixels.resize(static_cast<size_t>(p.width) * p.height * 4);
    EXPECT_EQ(kit::ReadDrawnCanvasPixels(p.pixels.data(), &p.width, &p.height), 0);
    return p;
}

// In a window half the canvas's size text is rasterised at the size it is shown: 48-pixel text
// at (200, 400) is drawn with the very pixels of 24-pixel text at (100, 200) in a full window,
// outline included, not with 48-pixel glyphs scaled down.
TEST_F(TextDraw, InAHalfSizedWindowGlyphsAreRasterisedAtTheSizeShown)
{
    const char kLetter[] = "W";
    kit::DrawText(100, 200, kLetter, kWhite, kRed);
    kit::Present();
    const Picture full = ReadDrawn();
    ASSERT_EQ(full.width, 1920);

    ASSERT_EQ(kit::SetWindowSize(960, 540), 0);
    kit::Present();
    kit::ClearDrawTarget();
    kit::SetFontSize(48);
    kit::DrawText(200, 400, kLetter, kWhite, kRed);
    kit::Present();
    const Picture half = ReadDrawn();
    ASSERT_EQ(half.width, 960);
    ASSERT_EQ(half.height, 540);
    int lit = 0;
    for (int y = 190; y < 240; ++y) {
        for (int x = 90; x < 140; ++x) {
            lit += Lit(full, x, y);
            ASSERT_TRUE(kittest::Near(half.At(x, y), full.At(x, y))) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 50);
}

} // namespace
