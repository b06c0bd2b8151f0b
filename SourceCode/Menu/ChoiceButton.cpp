#include "Menu/ChoiceButton.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

ChoiceButton::ChoiceButton(std::string label) : SetUpBase(std::move(label))
{
    // Wide enough for "English" at the menu's size, clear of the next column's labels (x 980).
    width = 170;
    height = 45;
}

void ChoiceButton::Update(float)
{
    const bool before = decided;
    UpdateClick(width, height);
    if (decided != before) Step(true);
    if (focusSteps != 0) Step(focusSteps > 0);
}

void ChoiceButton::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (hover || focused) Highlight(fade);
    kit::DrawText(X(), Y(), ChoiceName(), kit::Color{10, 255, 255, 255});
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
