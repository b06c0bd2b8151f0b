#include "FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "FontName.h"

namespace kit::text {

namespace {

// fontconfig started once; its tables are handed back at exit, so leak checkers see none of
// them (it keeps its fonts behind encoded offsets no checker can follow).
bool InitFontconfig()
{
    static const bool started = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return started;
}

// The best match for a pattern, with the family the font itself gives first.
bool MatchPattern(FcPattern* pattern, const std::string* requiredFamily, FontFile* out)
{
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        ok = requiredFamily == nullptr;
        // fontconfig always answers with something; only a font that carries the family
        // (in any of its languages) counts as found.
        for (int i = 0; !ok; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, i, &name) != FcResultMatch) break;
            ok = SameFamily(reinterpret_cast<const char*>(name), *requiredFamily);
        }
    }
    if (ok) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->path = reinterpret_cast<const char*>(file);
        out->index = index;
        out->family = reinterpret_cast<const char*>(family);
    }
    FcPatternDestroy(match);
    return ok;
}

} // namespace

bool RegisterFontFile(const std::string& path)
{
    if (!InitFontconfig()) return false;
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()));
}

bool FindFontFamily(const std::string& familyUtf8, FontFile* out)
{
    if (familyUtf8.empty() || !InitFontconfig()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    const bool ok = MatchPattern(pattern, &familyUtf8, out);
    FcPatternDestroy(pattern);
    return ok;
}

bool FindJapaneseGothic(FontFile* out)
{
    static const char* const kGothics[] = {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP",
                                           "TakaoGothic", "VL Gothic"};
    for (const char* name : kGothics)
        if (FindFontFamily(name, out)) return true;
    if (!InitFontconfig()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    const bool ok = MatchPattern(pattern, nullptr, out);
    FcPatternDestroy(pattern);
    return ok;
}

} // namespace kit::text
