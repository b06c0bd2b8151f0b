// What the game does with a file of each kind, through the kit's public surface alone: shared
// by the fuzz targets and by the ordinary test that replays their corpus, so that an input
// that once crashed the fuzzer is run the same way in every build. Each returns false when
// the kit answered something incoherent (a load that "worked" with nothing in it); a file
// the kit refuses is fine.
#pragma once
#include <fontconfig/fontconfig.h>

#include <string>

#include "kit/Collision.h"
#include "kit/Graphics.h"
#include "kit/Handle.h"
#include "kit/Model.h"
#include "kit/Sound.h"
#include "kit/Text.h"

namespace assetuse {

inline bool UseImageFile(const char* path)
{
    const int image = kit::LoadImage(path);
    if (image == -1) return true;
    int width = 0, height = 0;
    const bool sized = kit::GetImageSize(image, &width, &height) == 0 && width > 0 && height > 0;
    return kit::UnloadHandle(image) == 0 && sized;
}

inline bool UseSoundFile(const char* path)
{
    const int sound = kit::LoadSound(path, 2, kit::SOUND_FLAT);
    if (sound == -1) return true;
    const bool audible = kit::GetSoundLengthMs(sound) >= 0;
    return kit::UnloadHandle(sound) == 0 && audible;
}

// Placed like the stages, then every animation attached by name (as the game attaches another
// file's) and set to its start, middle and end through the time setter, with the collision
// rebuilt from the posed triangles and queried the way the characters query it.
inline bool UseModelFile(const char* path)
{
    const int model = kit::LoadModel(path);
    if (model == -1) return true;
    kit::SetModelScale(model, kit::Vec3{0.11f, 0.12f, 0.11f});
    kit::SetModelPosition(model, kit::Vec3{10.0f, 0.0f, -5.0f});
    bool coherent = true;
    auto collide = [&] {
        coherent = kit::BuildCollision(model, 32, 8, 32) == 0 && coherent;
        kit::SphereHits hits;
        kit::SegmentHit hit;
        kit::QuerySphere(model, kit::Vec3{10.0f, 5.0f, -5.0f}, 3.0f, &hits);
        kit::QuerySegment(model, kit::Vec3{10.0f, 2.0f, -5.0f}, kit::Vec3{10.0f, -3.0f, -5.0f}, &hit);
    };
    collide();
    const int count = kit::GetAnimCount(model);
    for (int a = 0; a < count; ++a) {
        const int slot = kit::AttachAnim(model, a, model, true);
        if (slot == -1) {
            kit::UnloadHandle(model);
            return false;   // its own animation, matched to its own nodes
        }
        const float length = kit::GetAnimLength(model, a);
        for (float fraction : {0.0f, 0.5f, 1.0f}) {
            kit::SetAnimTime(model, slot, length * fraction);
            collide();
        }
        kit::DetachAnim(model, slot);
    }
    return kit::UnloadHandle(model) == 0 && coherent;
}

// The family fontconfig reads from the file: the name the game would select it by.
inline std::string FamilyOf(const char* path)
{
    int count = 0;
    FcPattern* pattern =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), 0, nullptr, &count);
    if (!pattern) return "";
    FcChar8* family = nullptr;
    std::string name;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        name = reinterpret_cast<const char*>(family);
    FcPatternDestroy(pattern);
    return name;
}

// Registered for the process and selected by its family, like the menu font, then measured
// and drawn at the sizes the game uses and at the extremes. Drawing needs a started kit; the
// measuring renders every glyph either way. Any answer will do: only a crash is a fault.
inline void UseFontFile(const char* path)
{
    if (kit::LoadFontFile(path) != 0) return;
    kit::SetFontFace(FamilyOf(path).c_str());
    // "Aあ一▽" in Shift-JIS, and a string cut in half a character.
    for (const char* text : {"A\x82\xA0\x88\xEA\x81\xA4", "A\x82"}) {
        for (int pixels : {1, 24, 45, 400}) {
            kit::SetFontSize(pixels);
            kit::GetTextWidth(text);
            kit::DrawText(0, 0, text, kit::Color{255, 255, 255, 255},
                          kit::Color{0, 0, 0, 255});
        }
    }
    kit::SetFontSize(0);
}

} // namespace assetuse
