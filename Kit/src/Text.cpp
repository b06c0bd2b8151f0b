// Fonts and Shift-JIS text: the current face and size, and drawing through the glyph atlas.
#include "kit/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontFace.h"
#include "FontLookup.h"
#include "FontName.h"
#include "Gfx.h"
#include "GlyphCache.h"
#include "ShiftJis.h"
#include "TextLayout.h"

namespace kit {

namespace {

using namespace text;

constexpr int kDefaultSize = 16;
constexpr int kMaxSize = 400;
constexpr int kAtlasSize = 2048;

struct LoadedFace {
    FontFile file;
    std::unique_ptr<FontFace> face;
    bool failed = false;
};

struct FaceChoice {
    int id = -1;
    bool found = false; // false: the name was unknown and the gothic face stands in
};

struct TextState {
    std::vector<LoadedFace> faces; // a face's id is its position
    std::unordered_map<std::string, FaceChoice> byName;
    int gothic = -1;
    int current = -1;
    int size = kDefaultSize;
    GlyphCache cache{kAtlasSize};
};

std::unique_ptr<TextState> gState;
// Registration belongs to the process, like the fonts it makes findable.
std::set<std::string> gRegistered;

TextState& State()
{
    if (!gState) gState = std::make_unique<TextState>();
    return *gState;
}

int FaceIdOf(const FontFile& file)
{
    TextState& s = State();
    for (size_t i = 0; i < s.faces.size(); ++i)
        if (s.faces[i].file.path == file.path && s.faces[i].file.index == file.index)
            return static_cast<int>(i);
    s.faces.push_back(LoadedFace{file, nullptr, false});
    return static_cast<int>(s.faces.size() - 1);
}

int GothicFaceId()
{
    TextState& s = State();
    FontFile file;
    if (s.gothic < 0 && FindJapaneseGothic(&file)) s.gothic = FaceIdOf(file);
    return s.gothic;
}

FontFace* LoadedFaceOf(int id)
{
    TextState& s = State();
    if (id < 0 || id >= static_cast<int>(s.faces.size())) return nullptr;
    LoadedFace& f = s.faces[id];
    if (!f.face && !f.failed) {
        f.face = FontFace::LoadFile(f.file.path, f.file.index);
        f.failed = !f.face;
    }
    return f.face.get();
}

FaceChoice ChooseFace(const char* name)
{
    const std::string canonical = CanonicalFamilyName(name);
    if (IsGothicAlias(canonical)) return FaceChoice{GothicFaceId(), true};
    FontFile file;
    if (FindFontFamily(canonical, &file)) return FaceChoice{FaceIdOf(file), true};
    return FaceChoice{GothicFaceId(), false};
}

// The current face at the current size, falling back to the gothic face when the chosen
// file cannot be read. Null when no face can be loaded at all.
FontFace* CurrentFace(int* id)
{
    TextState& s = State();
    if (s.current < 0) s.current = GothicFaceId();
    FontFace* face = LoadedFaceOf(s.current);
    if (!face) {
        s.current = GothicFaceId();
        face = LoadedFaceOf(s.current);
    }
    if (face) face->SetPixelSize(s.size);
    *id = s.current;
    return face;
}

// On a draw target with fewer pixels than coordinates (the canvas in a smaller window) glyphs
// are rasterised at the size they are shown and put on whole pixels, so text stays sharp.
void DrawGlyphs(const TextLayout& layout, FontFace& face, int faceId, int x, int y, Color color,
                bool edge)
{
    TextState& s = State();
    double sx = 1, sy = 1;
    gfx::GetDrawTargetScale(&sx, &sy);
    const int pixels = std::max(1, static_cast<int>(std::lround(s.size * sy)));
    face.SetPixelSize(pixels);
    const int baseline = face.Baseline();
    const float tint[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                           color.a / 255.0f};
    const float texel = 1.0f / s.cache.Atlas().Size();
    for (const PlacedGlyph& placed : layout.glyphs) {
        const CachedGlyph& glyph = s.cache.Get(face, faceId, pixels, placed.c, edge);
        if (edge ? !glyph.hasEdge : !glyph.hasFill) continue;
        // The pen and the line's top in the target's pixels.
        const PlacedGlyph pen{placed.c, static_cast<int>(std::lround((x + placed.x) * sx)),
                              static_cast<int>(std::lround((y + placed.y) * sy))};
        PixelRect box = GlyphBox(pen, glyph, baseline);
        const PixelRect& src = edge ? glyph.edge : glyph.fill;
        if (edge) box = PixelRect{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
        const unsigned texture = s.cache.Atlas().Texture(); // uploads what Get just added
        gfx::DrawTexturedRect(texture, static_cast<float>(box.x / sx),
                              static_cast<float>(box.y / sy),
                              static_cast<float>((box.x + box.w) / sx),
                              static_cast<float>((box.y + box.h) / sy), src.x * texel,
                              src.y * texel, (src.x + src.w) * texel, (src.y + src.h) * texel,
                              tint, true, true);
    }
}

void ResetState(bool contextAlive)
{
    if (gState) gState->cache.Atlas().ReleaseTexture(contextAlive);
    gState.reset();
}

} // namespace

int LoadFontFile(const char* path)
{
    if (!path || !*path) return -1;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return -1;
    const std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (gRegistered.count(key)) return 0;
    // fontconfig accepts files it cannot read as fonts; FreeType is the judge.
    if (!FontFace::LoadFile(key, 0) || !RegisterFontFile(key)) return -1;
    gRegistered.insert(key);
    State().byName.clear(); // a name that fell back before may be found now
    return 0;
}

int SetFontFace(const char* familyName)
{
    if (!familyName) return -1;
    TextState& s = State();
    auto it = s.byName.find(familyName);
    if (it == s.byName.end()) it = s.byName.emplace(familyName, ChooseFace(familyName)).first;
    s.current = it->second.id;
    return it->second.found ? 0 : -1;
}

const char* GetFontFaceName()
{
    int id;
    if (!CurrentFace(&id)) return "";
    return State().faces[id].file.family.c_str();
}

void SetFontSize(int pixels)
{
    State().size = pixels <= 0 ? kDefaultSize : std::min(pixels, kMaxSize);
}

int GetFontSize()
{
    return State().size;
}

int DrawText(int x, int y, const char* sjis, Color color, Color edge)
{
    if (!sjis) return -1;
    int id;
    FontFace* face = CurrentFace(&id);
    if (!face) return -1;
    if (!gfx::Ready()) return 0;
    TextState& s = State();
    const TextLayout layout = LayoutText(s.cache, *face, id, s.size, DecodeShiftJis(sjis));
    // Every outline first, so no glyph's outline covers its neighbour's fill.
    if (edge.a != 0) DrawGlyphs(layout, *face, id, x, y, edge, true);
    DrawGlyphs(layout, *face, id, x, y, color, false);
    return 0;
}

int GetTextWidth(const char* sjis)
{
    if (!sjis) return -1;
    int id;
    FontFace* face = CurrentFace(&id);
    if (!face) return -1;
    TextState& s = State();
    return LayoutText(s.cache, *face, id, s.size, DecodeShiftJis(sjis)).width;
}

namespace internal {

// A new context must never see a texture id of the old one.
void InitText()
{
    ResetState(false);
}

void ShutdownText()
{
    ResetState(gfx::Ready());
    ReleaseFontLibrary();
}

} // namespace internal

} // namespace kit
