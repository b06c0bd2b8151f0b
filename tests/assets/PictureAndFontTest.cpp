// The pictures fit the rectangles the game draws them into, with alpha; the font answers to
// the family name the menus select, draws their labels, and carries its licence.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The defaults double as the failure result: no expected size is 0 and no expected colour type is
// -1, so an unreadable picture fails the callers' checks. Zero would not do for the type, since it
// means greyscale in PNG.
struct PngHeader {
    uint32_t width = 0, height = 0;
    int colorType = -1;
};

// Width, height and colour type from the IHDR chunk that opens every PNG.
PngHeader ReadPngHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    PngHeader header;
    // The highest index read below is 25, hence at least 26 bytes. The letters are spot checks on
    // the signature and on the chunk type at bytes 12 to 15.
    if (bytes.size() < 26 || bytes[1] != 'P' || bytes[12] != 'I' || bytes[15] != 'R') return header;
    // PNG stores integers with the high byte first: 00 00 01 C2 gives 256 + 194 = 450. The first
    // byte is widened before its shift because 24 places could overflow a signed int.
    auto u32 = [&](size_t at) { return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at 16. The
    // height follows at 20, the bit depth at 24 and the colour type at 25.
    header.width = u32(16);
    header.height = u32(20);
    header.colorType = bytes[25];
    return header;
}

TEST(Pictures, FitTheirScreenRectanglesWithAlpha) {
    constexpr int kRgba = 6;
    const struct {
        const char* name;
        uint32_t width, height;
    } pictures[] = {{"Title.png", 450, 200}, {"Play.png", 160, 50}, {"Load.png", 160, 50}, {"Exit.png", 160, 50}};
    for (const auto& picture : pictures) {
        const PngHeader header = ReadPngHeader(std::string("../Assets/BackGround/") + picture.name);
        EXPECT_EQ(header.width, picture.width) << picture.name;
        EXPECT_EQ(header.height, picture.height) << picture.name;
        EXPECT_EQ(header.colorType, kRgba) << picture.name;
    }
}

TEST(Pictures, ActionPromptIsEightToTenWorldUnitsAcross) {
    // The prompt is drawn at 0.3 world units per pixel.
    const PngHeader header = ReadPngHeader("../Assets/BackGround/Action.png");
    // In whole pixels this allows 27 to 33 a side: 27 gives 8.1 units and 33 gives 9.9, while 26
    // and 34 fall outside.
    EXPECT_GE(header.width * 0.3f, 8.0f);
    EXPECT_LE(header.width * 0.3f, 10.0f);
    EXPECT_GE(header.height * 0.3f, 8.0f);
    EXPECT_LE(header.height * 0.3f, 10.0f);
    EXPECT_EQ(header.colorType, 6);
}

TEST(Font, IsTheKillingFontFamilyAndDrawsTheMenuLabels) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, "../Assets/Font/KillingFont.otf", 0, &face), 0);
    EXPECT_STREQ(face->family_name, "KillingFont");
    const std::string labels = "Camera Bloom Bgm SE Brightness Sensitivity BackToTitle 0123456789<>";
    for (char c : labels) {
        if (c == ' ') continue;
        // FreeType returns index 0 when the font maps no glyph to a character.
        EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << "no glyph for " << c;
    }
    // The face goes first because closing the library also destroys the faces it still owns, which
    // would leave this pointer dangling.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ifstream licence("../Assets/Font/KillingFont-OFL.txt");
    // A missing licence file reads as empty text, so both searches below fail.
    const std::string text((std::istreambuf_iterator<char>(licence)), {});
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(text.find("Copyright"), std::string::npos);
}

} // namespace
