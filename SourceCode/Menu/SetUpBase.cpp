/*
 * Gives menu entries their shared drawing helpers, for text in the menu's face and for the
 * highlight's glow.
 */
#include "Menu/SetUpBase.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"

namespace {
constexpr const char* kMenuFace = "KillingFont";
constexpr const char* kDefaultFace = "ＭＳ　ゴシック";
} // namespace

SetUpBase::SetUpBase(std::string label) : UIBase(ObjTag::UI), label(std::move(label)) {}

void SetUpBase::DrawInMenuFont(int x, int y, const std::string& text, kit::Color textColor)
{
    kit::SetFontFace(kMenuFace);
    kit::DrawText(x, y, text.c_str(), textColor);
    kit::SetFontFace(kDefaultFace);
}

void SetUpBase::Highlight(Fade& fade)
{
    // A running fade leaves the blend mode as it was. `highlighted` records whether the latest
    // call turned the glow on.
    if (fade.active) {
        fade.highlighted = false;
        return;
    }
    kit::SetBlendMode(kit::BLEND_ADD, fade.highlightAlpha);
    fade.highlighted = true;
}
