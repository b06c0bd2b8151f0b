#include "Menu/Button.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

Button::Button(std::string label) : SetUpBase(std::move(label))
{
    width = 45;
    height = 45;
}

void Button::Update(float)
{
    UpdateClick(width, height);
}

void Button::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (focused) Highlight(fade);
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, decided);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
