// Finding fonts on Windows: the process's registered files, then the system's and the user's
// fonts folders and the fonts\ folder shipped beside the executable, matched by the family
// name each face gives. The Japanese gothic face is MS Gothic where Windows has it, else the
// shipped IPAGothic.
#include "FontLookup.h"

#include <SDL2/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <windows.h>

#include <shlobj.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "FontName.h"

namespace kit::text {

namespace {

namespace fs = std::filesystem;

std::vector<FontFile> gRegistered;

std::string Utf8Of(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

fs::path KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    fs::path out;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK) out = path;
    CoTaskMemFree(path);
    return out;
}

// Every face of one file, with the family it gives.
void AddFaces(FT_Library lib, const fs::path& file, std::vector<FontFile>* out)
{
    const std::string path = Utf8Of(file);
    FT_Long count = 1;
    for (FT_Long i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        // FreeType opens files with the ANSI code page; the kit's files are named in UTF-8,
        // which the executable's manifest makes the ANSI code page.
        if (FT_New_Face(lib, path.c_str(), i, &face) != 0) return;
        count = face->num_faces;
        if (face->family_name) out->push_back(FontFile{path, static_cast<int>(i), face->family_name});
        FT_Done_Face(face);
    }
}

std::vector<FontFile> FacesIn(const std::vector<fs::path>& files)
{
    std::vector<FontFile> faces;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return faces;
    for (const fs::path& f : files) AddFaces(lib, f, &faces);
    FT_Done_FreeType(lib);
    return faces;
}

fs::path ExecutableFolder()
{
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path out = fs::path(reinterpret_cast<const char8_t*>(base));
    SDL_free(base);
    return out;
}

// The installed faces, read once: a folder of a few hundred fonts takes a moment.
const std::vector<FontFile>& InstalledFaces()
{
    static const std::vector<FontFile> faces = [] {
        std::vector<fs::path> files;
        const fs::path folders[] = {KnownFolder(FOLDERID_Fonts),
                                    KnownFolder(FOLDERID_LocalAppData) / "Microsoft/Windows/Fonts",
                                    ExecutableFolder() / "fonts"};
        for (const fs::path& folder : folders) {
            std::error_code ec;
            if (folder.empty() || !fs::is_directory(folder, ec)) continue;
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                std::string ext = Utf8Of(entry.path().extension());
                for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".otc")
                    files.push_back(entry.path());
            }
        }
        return FacesIn(files);
    }();
    return faces;
}

bool FindIn(const std::vector<FontFile>& faces, const std::string& family, FontFile* out)
{
    for (const FontFile& f : faces)
        if (SameFamily(f.family, family)) {
            *out = f;
            return true;
        }
    return false;
}

} // namespace

bool RegisterFontFile(const std::string& path)
{
    const size_t before = gRegistered.size();
    std::vector<FontFile> faces = FacesIn({fs::path(reinterpret_cast<const char8_t*>(path.c_str()))});
    gRegistered.insert(gRegistered.end(), faces.begin(), faces.end());
    return gRegistered.size() > before;
}

bool FindFontFamily(const std::string& familyUtf8, FontFile* out)
{
    if (familyUtf8.empty()) return false;
    return FindIn(gRegistered, familyUtf8, out) || FindIn(InstalledFaces(), familyUtf8, out);
}

bool FindJapaneseGothic(FontFile* out)
{
    return FindFontFamily("MS Gothic", out) || FindFontFamily("IPAGothic", out);
}

} // namespace kit::text
