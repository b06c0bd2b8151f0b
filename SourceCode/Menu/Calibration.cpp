/*
 * Borrows the menu's gamma slider for the calibration screen, adds its own Done entry, and puts
 * the slider back when destroyed. Update runs the focus and both entries and reports when Done is
 * chosen; Draw layers the world, the mark and the entries.
 */
#include "Menu/Calibration.h"
#include <cmath>
#include "Object/ObjManager.h"
#include "kit/Graphics.h"
#include "kit/Text.h"

namespace {
constexpr const char* kMenuFace = "KillingFont";
constexpr const char* kDefaultFace = "ＭＳ　ゴシック";
constexpr const char* kInstruction = "Raise Gamma until the mark is only just visible";
// The panel on black in the middle of the screen, and the mark in it.
constexpr int kPanelLeft = 710, kPanelTop = 240, kPanelRight = 1210, kPanelBottom = 640;
// The centre of the panel: (710 + 1210) / 2 = 960 and (240 + 640) / 2 = 440.
constexpr float kMarkX = 960.0f, kMarkY = 440.0f, kMarkRadius = 110.0f;
// Just below what a screen set up well shows at gamma 1: a darker screen needs a higher one.
constexpr kit::Color kMarkColor{5, 5, 5, 255};
constexpr kit::Color kTextColor{255, 255, 255, 255};
constexpr kit::Color kBacking{0, 0, 0, 160};
} // namespace

// The slider's position is saved in the initialiser list, before the body moves it.
Calibration::Calibration(ParamButton& gamma_, bool byFocus)
    : gamma(gamma_), done("Done"), gammaHome(gamma_.position)
{
    gamma.position = Vec3{1010.0f, 700.0f, 0.0f};
    done.position = Vec3{890.0f, 820.0f, 0.0f};
    if (byFocus) focus.FocusFirst(Entries());
}

Calibration::~Calibration()
{
    gamma.LetGo();
    gamma.position = gammaHome;
}

std::vector<UIBase*> Calibration::Entries() { return {&gamma, &done}; }

bool Calibration::Update(float dt)
{
    focus.Update(Entries(), dt);
    gamma.Update(dt);
    done.Update(dt);
    if (!done.decided) return false;
    // Cleared so that one choice is reported once.
    done.decided = false;
    return true;
}

void Calibration::Draw()
{
    ObjManager& objects = *ObjManager::Get();
    objects.DrawWorld();
    // Drawn between the two world passes so that the gamma acts on the mark as on the picture; the
    // text and entries come after it.
    DrawMark();
    objects.DrawOverWorld();
    DrawInstruction();
    gamma.Draw();
    done.Draw();
}

void Calibration::DrawMark() const
{
    kit::DrawRect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kit::Color{0, 0, 0, 255}, true);
    // A disc, as a fan of thin triangles.
    constexpr int kSlices = 48;
    std::vector<kit::Vertex2D> disc;
    // Each slice spans 7.5 degrees: the first runs from (1070, 440) to about (1069.1, 454.4), and
    // the last ends at a full turn, closing the disc.
    for (int i = 0; i < kSlices; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSlices;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSlices;
        disc.push_back({kMarkX, kMarkY, kMarkColor});
        disc.push_back({kMarkX + kMarkRadius * std::cos(a0), kMarkY + kMarkRadius * std::sin(a0), kMarkColor});
        disc.push_back({kMarkX + kMarkRadius * std::cos(a1), kMarkY + kMarkRadius * std::sin(a1), kMarkColor});
    }
    // The count is in triangles, 48, not in the 144 vertices.
    kit::DrawTriangles2D(disc.data(), kSlices, false);
}

void Calibration::DrawInstruction() const
{
    kit::SetFontFace(kMenuFace);
    kit::SetFontSize(45);
    // Measured after the face and size are set, since the width depends on both.
    const int width = kit::GetTextWidth(kInstruction);
    const int x = 960 - width / 2;
    // Blending is needed only for the half-transparent backing, and is switched off again before
    // the text.
    kit::SetBlendMode(kit::BLEND_ALPHA, 255);
    kit::DrawRect(x - 30, 130, x + width + 30, 200, kBacking, true);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
    kit::DrawText(x, 140, kInstruction, kTextColor);
    // The face stays set in the kit, so the default is put back for text drawn later.
    kit::SetFontFace(kDefaultFace);
}
