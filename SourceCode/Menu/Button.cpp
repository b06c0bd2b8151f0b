/*
 * Flips the referenced setting directly on each completed click, and draws its box filled or
 * hollow from that same value.
 */
#include "Menu/Button.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

Button::Button(std::string label, bool& on) : SetUpBase(std::move(label)), on(on)
{
    width = 45;
    height = 45;
}

void Button::Update(float)
{
    const bool before = decided;
    UpdateClick(width, height);
    // A click shows as a change in decided, whichever way it went.
    if (decided != before) on = !on;
}

void Button::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (focused) Highlight(fade);
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, on);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
