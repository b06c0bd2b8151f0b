// Shift-JIS decoding of the game's lines and the face names it asks for.
#include <gtest/gtest.h>

#include <string>

#include "FontName.h"
#include "ShiftJis.h"

using kit::text::DecodeShiftJis;

namespace {

// "ここは一体...。 " from the play-start monologue, as the game stores it.
const char kHereLine[] = "\x82\xb1\x82\xb1\x82\xcd\x88\xea\x91\xcc...\x81\x42 ";

struct DecodeCase {
    const char* name;
    std::string sjis;
    std::u32string expected;
};

TEST(TextShiftJis, DecodesWholeCharactersOnly)
{
    const std::string line = kHereLine;
    ASSERT_EQ(line.size(), 16u);
    const DecodeCase cases[] = {
        {"the whole line", line, U"ここは一体...。 "},
        // The text box types pairs of bytes: after seven pairs the row ends in the lead byte
        // of "。" alone, and only the characters before it are drawn.
        {"ends in half a character", line.substr(0, 14), U"ここは一体..."},
        {"a lone lead byte", "\x82", U""},
        {"the wait mark", "\x81\xa4", U"▽"},
        {"half-width katakana", "\xb1\xb2", U"ｱｲ"},
        {"ASCII markers", "/|^", U"/|^"},
        {"a lead byte before a space keeps the space", "\x82 A", U"\uFFFD A"},
        {"bytes CP932 leaves unassigned", "\x80\xa0\xfd", U"\uFFFD\uFFFD\uFFFD"},
        // Where code page 932 differs from plain Shift-JIS; iconv on Linux and Windows' own
        // conversion must agree on these.
        {"full-width backslash, wave and minus", "\x81\x5f\x81\x60\x81\x7c", U"＼～－"},
        {"parallel, cent, pound and not", "\x81\x61\x81\x91\x81\x92\x81\xca", U"∥￠￡￢"},
        {"NEC and IBM extensions", "\x87\x40\xed\x40\xfa\x40", U"①纊ⅰ"},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(DecodeShiftJis(c.sjis.c_str()), c.expected) << c.name;
    EXPECT_EQ(DecodeShiftJis(nullptr), U"");
}

TEST(TextShiftJis, GothicNamesInEitherEncodingAndWidth)
{
    const char* const spellings[] = {
        "MS \x83\x53\x83\x56\x83\x62\x83\x4e",                 // MS ゴシック, Shift-JIS
        "\x82\x6c\x82\x72\x81\x40\x83\x53\x83\x56\x83\x62\x83\x4e", // ＭＳ　ゴシック, Shift-JIS
        "MS ゴシック",
        "ＭＳ　ゴシック",
        "ms  gothic",
    };
    for (const char* name : spellings) {
        const std::string canonical = kit::text::CanonicalFamilyName(name);
        EXPECT_TRUE(kit::text::IsGothicAlias(canonical)) << canonical;
    }
    EXPECT_EQ(kit::text::CanonicalFamilyName("ＭＳ　ゴシック"), "MS ゴシック");
    EXPECT_EQ(kit::text::CanonicalFamilyName("  Killing   Font "), "Killing Font");
    EXPECT_FALSE(kit::text::IsGothicAlias("MS Mincho"));
    EXPECT_TRUE(kit::text::SameFamily("KillingFont", "killing font"));
}

} // namespace
