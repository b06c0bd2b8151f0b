// Finding installed font files by family name, and registering a file for this process.
// fontconfig on Linux (FontLookupFontconfig.cpp); the fonts folder on Windows (FontLookupWindows.cpp).
#pragma once
#include <string>

namespace kit::text {

struct FontFile {
    std::string path;
    int index = 0;      // face within a collection
    std::string family; // the family name as the font gives it
};

// Makes a font file's faces findable by family in this process only. False when the file
// cannot be registered.
bool RegisterFontFile(const std::string& path);

// The font whose family is `familyUtf8` (compared without case and spaces, localised names
// included). False when no installed or registered font has that family.
bool FindFontFamily(const std::string& familyUtf8, FontFile* out);

// An installed Japanese gothic face, the fallback for unknown names. False when none is.
bool FindJapaneseGothic(FontFile* out);

} // namespace kit::text
