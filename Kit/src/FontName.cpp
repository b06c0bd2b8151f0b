/*
 * Turns family names of either encoding into one UTF-8 spelling, and compares names by a looser
 * folding that ignores spaces and ASCII case.
 */
#include "FontName.h"

#include <cctype>

#include "ShiftJis.h"

namespace kit::text {

namespace {

std::string Folded(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (c != ' ') out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

} // namespace

std::string CanonicalFamilyName(const char* bytes)
{
    if (!bytes) return {};
    const std::u32string chars = IsValidUtf8(bytes) ? FromUtf8(bytes) : DecodeShiftJis(bytes);
    std::u32string out;
    for (char32_t c : chars) {
        // U+FF21 becomes 0x41, 'A'.
        if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21; // full-width ASCII
        if (c == 0x3000 || c == U'\t') c = U' ';
        // Runs after the folds above, so an ideographic space joins a run too; at most one space
        // can then be left at the end.
        if (c == U' ' && (out.empty() || out.back() == U' ')) continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == U' ') out.pop_back();
    return ToUtf8(out);
}

bool SameFamily(const std::string& a, const std::string& b)
{
    return Folded(a) == Folded(b);
}

bool IsGothicAlias(const std::string& canonicalName)
{
    return SameFamily(canonicalName, "MS ゴシック") || SameFamily(canonicalName, "MS Gothic");
}

} // namespace kit::text
