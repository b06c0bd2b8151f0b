// Family names as the game writes them: Shift-JIS or UTF-8, full-width or half-width letters.
#pragma once
#include <string>

namespace kit::text {

// The name as UTF-8 with full-width ASCII and the ideographic space folded to ASCII, runs of
// spaces made one and the ends trimmed. Shift-JIS Japanese is practically never valid UTF-8,
// so bytes that are valid UTF-8 are taken as UTF-8.
std::string CanonicalFamilyName(const char* bytes);

// Family names compare without ASCII case and spaces, as font matching does.
bool SameFamily(const std::string& a, const std::string& b);

// The Windows gothic names the game asks for ("MS ゴシック", "MS Gothic"), which stand for
// whatever Japanese gothic face is installed.
bool IsGothicAlias(const std::string& canonicalName);

} // namespace kit::text
