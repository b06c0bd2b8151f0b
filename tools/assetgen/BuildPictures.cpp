// The title logo, the three title-menu entries and the E prompt, drawn with the game's font.
#include <algorithm>
#include <cmath>
#include <string>

#include "FontSource.h"
#include "Generators.h"
#include "Raster.h"
#include "Synth.h"

namespace assetgen {

namespace {

Mask Combine(const Mask& a, const Mask& b, float bWeight) {
    Mask out = a;
    for (size_t i = 0; i < out.value.size(); ++i) out.value[i] = std::clamp(out.value[i] + b.value[i] * bWeight, 0.0f, 1.0f);
    return out;
}

// A drip hanging under a letter: a thin run of blood ending in a drop, anti-aliased.
void AddDrip(Mask& mask, float x, float top, float length, float width) {
    const float bulb = width * 0.85f;
    const float bottom = top + length;
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(bottom + bulb) + 1; ++y)
        for (int px = static_cast<int>(x - bulb) - 1; px <= static_cast<int>(x + bulb) + 1; ++px) {
            if (px < 0 || y < 0 || px >= mask.width || y >= mask.height) continue;
            const float cx = px + 0.5f, cy = y + 0.5f;
            // The run narrows as it falls; the drop at its end is round.
            const float along = std::clamp((cy - top) / length, 0.0f, 1.0f);
            const float run = std::fabs(cx - x) - width * 0.5f * (1.0f - 0.35f * along);
            const float runDistance = (cy < top || cy > bottom) ? 1e9f : run;
            const float drop = std::hypot(cx - x, cy - bottom) - bulb;
            const float d = std::min(runDistance, drop);
            mask.Ref(px, y) = std::max(mask.At(px, y), std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// Where the letters end downwards: drips start there.
int LowestInk(const Mask& mask, int x) {
    for (int y = mask.height - 1; y >= 0; --y)
        if (mask.At(x, y) > 0.6f) return y;
    return -1;
}

Mask Shift(const Mask& mask, int dy) {
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) out.Ref(x, y) = mask.At(x, y - dy);
    return out;
}

Canvas DrawTitle() {
    const int w = 450, h = 200;
    // Room is left below the word for the drips.
    Mask ink = Shift(RenderTextFitted(kFontSourcePath, "Tavok", 190, w, h, 24, 34), -14);
    if (ink.value.empty()) return Canvas(0, 0);
    Random random(2024);
    for (int drip = 0; drip < 18; ++drip) {
        const int x = static_cast<int>(random.Range(30, w - 30));
        const int y = LowestInk(ink, x);
        if (y < 0) continue;
        AddDrip(ink, static_cast<float>(x), static_cast<float>(y - 3), random.Range(6, 50), random.Range(2.5f, 5.5f));
    }
    Random mottle(77);
    Mask stains(w, h);
    for (float& v : stains.value) v = mottle.Uniform();
    stains = Blur(stains, 2.5f);

    Canvas canvas(w, h);
    canvas.Paint(Blur(ink, 7.0f), Rgb{0, 0, 0}, 1.0f);
    canvas.Paint(Blur(ink, 2.5f), Rgb{0.22f, 0.0f, 0.0f}, 0.9f);
    canvas.Paint(ink, [&](int x, int y) {
        const float fall = static_cast<float>(y) / h;
        const float dark = 0.75f + 0.5f * (stains.At(x, y) - 0.5f) * 2.0f;
        return Rgb{(0.78f - 0.4f * fall) * dark, 0.02f * dark, 0.03f * dark};
    }, 1.0f);
    // A wet sheen along the upper edges.
    const Mask edge = Combine(ink, Shift(ink, 2), -1.0f);
    canvas.Paint(edge, Rgb{1.0f, 0.45f, 0.4f}, 0.35f);
    return canvas;
}

// The desktop's icon: the title word across a dark rounded square, at one of the sizes of
// the hicolor icon theme.
bool DrawIcon(const Canvas& title, int size, const std::string& path) {
    Canvas icon(size, size);
    const float side = static_cast<float>(size);
    icon.Paint(RoundedRect(size, size, side, side, side * 0.18f), [&](int, int y) {
        const float glow = 0.09f - 0.06f * static_cast<float>(y) / side;
        return Rgb{glow, 0.02f, 0.02f};
    }, 1.0f);
    // The word is wide: a little overhang of its blurred shadow is cut by the square's edge.
    const float width = side * 1.02f;
    const float height = width * static_cast<float>(title.Height()) / static_cast<float>(title.Width());
    icon.PaintPicture(title, (side - width) / 2, (side - height) / 2, width, height);
    return icon.SavePng(path);
}

bool DrawMenuEntry(const std::string& path, const char* label) {
    const int w = 160, h = 50;
    const Mask ink = RenderTextFitted(kFontSourcePath, label, 44, w, h, 14, 6);
    if (ink.value.empty()) return false;
    Canvas canvas(w, h);
    canvas.Paint(Blur(ink, 4.0f), Rgb{0.35f, 0.0f, 0.0f}, 1.0f);
    canvas.Paint(Shift(ink, 2), Rgb{0, 0, 0}, 0.8f);
    canvas.Paint(ink, Rgb{0.88f, 0.84f, 0.77f}, 1.0f);
    return canvas.SavePng(path);
}

bool DrawActionPrompt(const std::string& path) {
    // 30 pixels at 0.3 world units per pixel: 9 units across in the world.
    const int size = 30;
    const Mask cap = RoundedRect(size, size, 24, 24, 5);
    const Mask inner = RoundedRect(size, size, 21, 21, 3.5f);
    const Mask rim = Combine(cap, inner, -1.0f);
    const Mask letter = RenderTextFitted(kFontSourcePath, "E", 20, size, size, 9, 8);
    if (letter.value.empty()) return false;
    Canvas canvas(size, size);
    canvas.Paint(Blur(cap, 2.0f), Rgb{1.0f, 0.93f, 0.8f}, 0.5f);
    canvas.Paint(cap, [&](int, int y) {
        const float shade = 0.24f - 0.14f * static_cast<float>(y) / size;
        return Rgb{shade, shade, shade};
    }, 0.92f);
    canvas.Paint(rim, Rgb{0.78f, 0.75f, 0.7f}, 1.0f);
    canvas.Paint(Blur(letter, 1.2f), Rgb{1.0f, 0.95f, 0.85f}, 0.7f);
    canvas.Paint(letter, Rgb{1.0f, 0.98f, 0.94f}, 1.0f);
    return canvas.SavePng(path);
}

} // namespace

bool BuildPictures(const std::string& root) {
    const std::string dir = root + "/Assets/BackGround/";
    const Canvas title = DrawTitle();
    bool ok = title.Width() > 0 && title.SavePng(dir + "Title.png");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok = title.Width() > 0 && DrawIcon(title, size, root + "/Assets/Icon/" + name + "/tavok.png") && ok;
    }
    ok = DrawMenuEntry(dir + "Play.png", "Play") && ok;
    ok = DrawMenuEntry(dir + "Load.png", "Load") && ok;
    ok = DrawMenuEntry(dir + "Exit.png", "Exit") && ok;
    ok = DrawActionPrompt(dir + "Action.png") && ok;
    return ok;
}

} // namespace assetgen
