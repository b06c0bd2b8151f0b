// Faces, registration, widths and glyph layout: everything text does before it reaches GL.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FontFace.h"
#include "FontLookup.h"
#include "Gfx.h"
#include "GlyphCache.h"
#include "ShiftJis.h"
#include "TextLayout.h"
#include "kit/Text.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace kit::text;

const std::string kSquareFont = std::string(TAVOK_ROOT) + "/tests/fuzz/corpus/fuzz_font/seed.ttf";
const char kHereLine[] = "\x82\xb1\x82\xb1\x82\xcd\x88\xea\x91\xcc...\x81\x42 "; // ここは一体...。

class TextFont : public ::testing::Test {
protected:
    void SetUp() override { kit::internal::InitText(); }
    void TearDown() override { kit::internal::ShutdownText(); }
    std::string WriteFile(const std::string& name, const std::vector<char>& bytes)
    {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
        return path.string();
    }
    static std::vector<char> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    ScratchFolder scratch_{"tavok-text"};
    const fs::path& dir_ = scratch_.path;
};

TEST_F(TextFont, UnknownNamesFallBackToTheGothicFace)
{
    EXPECT_EQ(kit::SetFontFace("\x82\x6c\x82\x72\x81\x40\x83\x53\x83\x56\x83\x62\x83\x4e"), 0);
    EXPECT_STREQ(kit::GetFontFaceName(), "IPAGothic");
    // An installed family by its own name: Debian's proportional IPA face beside the gothic
    // one; Windows has only the gothic face the game ships, found by name too.
#ifdef _WIN32
    const char* const installed = "IPAGothic";
#else
    const char* const installed = "IPAPGothic";
#endif
    EXPECT_EQ(kit::SetFontFace(installed), 0);
    EXPECT_STREQ(kit::GetFontFaceName(), installed);
    // Unknown: reported, yet text still has a face to draw with.
    EXPECT_EQ(kit::SetFontFace("NoSuchFamilyAnywhere"), -1);
    EXPECT_STREQ(kit::GetFontFaceName(), "IPAGothic");
    EXPECT_EQ(kit::SetFontFace(nullptr), -1);
    EXPECT_EQ(kit::SetFontFace(""), -1);
    EXPECT_GT(kit::GetTextWidth("A"), 0);
}

TEST_F(TextFont, RegisteredFileBecomesFindableByFamily)
{
    EXPECT_EQ(kit::SetFontFace("TavokSquare"), -1);
    ASSERT_EQ(kit::LoadFontFile(kSquareFont.c_str()), 0);
    EXPECT_EQ(kit::LoadFontFile(kSquareFont.c_str()), 0); // again: harmless
    EXPECT_EQ(kit::SetFontFace("TavokSquare"), 0);
    EXPECT_STREQ(kit::GetFontFaceName(), "TavokSquare");
    // Its squares advance 600 of 1000 units: 30 px each at size 50.
    kit::SetFontSize(50);
    EXPECT_EQ(kit::GetTextWidth("AA"), 60);
}

// The game's own font, once the asset builder has made it.
TEST_F(TextFont, GamesFontRegisters)
{
    const char* path = "../Assets/Font/KillingFont.otf";
    if (!fs::exists(path)) GTEST_SKIP() << "assets not built";
    ASSERT_EQ(kit::LoadFontFile(path), 0);
    EXPECT_EQ(kit::SetFontFace("KillingFont"), 0);
    EXPECT_STREQ(kit::GetFontFaceName(), "KillingFont");
    EXPECT_GT(kit::GetTextWidth("BackToTitle"), kit::GetTextWidth("Bgm"));
}

TEST_F(TextFont, BadFontFilesAreRefused)
{
    std::vector<char> truncated = ReadFile(kSquareFont);
    truncated.resize(truncated.size() / 3);
    const std::string cases[] = {
        "",
        (dir_ / "missing.ttf").string(),
        dir_.string(),
        WriteFile("garbage.ttf", std::vector<char>(4096, 'x')),
        WriteFile("truncated.ttf", truncated),
    };
    for (const std::string& path : cases) EXPECT_EQ(kit::LoadFontFile(path.c_str()), -1) << path;
    EXPECT_EQ(kit::LoadFontFile(nullptr), -1);
}

TEST_F(TextFont, WidthFollowsSizeAndDropsAHalfCharacter)
{
    kit::SetFontFace("MS \x83\x53\x83\x56\x83\x62\x83\x4e");
    // IPAGothic is monospaced: full-width characters one em, half-width ones half.
    kit::SetFontSize(24);
    EXPECT_EQ(kit::GetTextWidth(kHereLine), 5 * 24 + 3 * 12 + 24 + 12);
    EXPECT_EQ(kit::GetTextWidth(std::string(kHereLine, 14).c_str()), 5 * 24 + 3 * 12);
    int previous = 0;
    for (int size : {8, 16, 24, 45, 90}) {
        kit::SetFontSize(size);
        const int width = kit::GetTextWidth(kHereLine);
        EXPECT_GT(width, previous) << size;
        previous = width;
    }
    EXPECT_EQ(kit::GetTextWidth(""), 0);
    EXPECT_EQ(kit::GetTextWidth(nullptr), -1);
    kit::SetFontSize(0);
    EXPECT_EQ(kit::GetFontSize(), 16);
}

// The glyphs of a Japanese line lie inside the box its width and size describe.
TEST_F(TextFont, GlyphBoxesStayInsideTheLine)
{
    FontFile file;
    ASSERT_TRUE(FindJapaneseGothic(&file));
    auto face = FontFace::LoadFile(file.path, file.index);
    ASSERT_TRUE(face);
    GlyphCache cache(512);
    for (int size : {24, 45}) {
        const TextLayout layout = LayoutText(cache, *face, 0, size, DecodeShiftJis(kHereLine));
        ASSERT_EQ(layout.glyphs.size(), 10u);
        EXPECT_EQ(layout.height, size);
        face->SetPixelSize(size);
        int inked = 0;
        for (const PlacedGlyph& placed : layout.glyphs) {
            const CachedGlyph& glyph = cache.Get(*face, 0, size, placed.c);
            if (!glyph.hasFill) continue;
            ++inked;
            const PixelRect box = GlyphBox(placed, glyph, face->Baseline());
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.w, layout.width);
            EXPECT_LE(box.y + box.h, size);
        }
        EXPECT_EQ(inked, 9); // everything but the space
    }
}

// A full atlas is emptied and refilled: every glyph handed out must hold its own pixels,
// and its outline must be its fill grown by one pixel.
TEST_F(TextFont, SmallAtlasRefillsWithoutMixingGlyphs)
{
    auto face = FontFace::LoadFile(kSquareFont, 0);
    ASSERT_TRUE(face);
    GlyphCache cache(64); // room for only a few 40 px squares
    for (int size = 30; size < 50; ++size) {
        const CachedGlyph& glyph = cache.Get(*face, 0, size, U'A', true);
        ASSERT_TRUE(glyph.hasFill && glyph.hasEdge) << size;
        const PixelRect f = glyph.fill, e = glyph.edge;
        ASSERT_EQ(e.w, f.w + 2);
        ASSERT_EQ(e.h, f.h + 2);
        const GlyphAtlas& atlas = cache.Atlas();
        EXPECT_EQ(atlas.At(f.x + f.w / 2, f.y + f.h / 2), 255) << size; // inside the square
        EXPECT_GT(atlas.At(e.x, e.y + e.h / 2), 0) << size;  // the ring left of it
        EXPECT_EQ(atlas.At(e.x, e.y), atlas.At(f.x, f.y)) << size; // a corner grows diagonally
    }
    const CachedGlyph& huge = cache.Get(*face, 0, 200, U'A');
    EXPECT_FALSE(huge.hasFill); // larger than the atlas: no pixels, but it still advances
    EXPECT_EQ(huge.advance, 120);
}

} // namespace
