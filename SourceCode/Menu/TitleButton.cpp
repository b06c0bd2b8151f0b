#include "Menu/TitleButton.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

TitleButton::TitleButton(std::string label) : SetUpBase(std::move(label))
{
    width = 270;
    height = 45;
}

void TitleButton::Update(float)
{
    UpdateClick(width, height);
}

void TitleButton::Draw()
{
    kit::SetFontSize(45);
    // Held down, the entry glows until it is released; under the pad's focus, all the time.
    if (pressed || focused) Highlight(fade);
    DrawInMenuFont(X(), Y(), label, color);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
