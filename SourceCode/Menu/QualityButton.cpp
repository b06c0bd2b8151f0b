/*
 * Steps the quality level on a click and draws the entry's label, the level's name and a box
 * around it.
 */
#include "Menu/QualityButton.h"
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

QualityButton::QualityButton(std::string label) : SetUpBase(std::move(label))
{
    // Wide enough for "Medium" at the menu's size, clear of the next column's labels.
    width = 150;
    height = 45;
}

void QualityButton::Update(float)
{
    // UpdateClick reports a click by flipping `decided`, so the state before the call is kept to
    // compare with.
    const bool before = decided;
    UpdateClick(width, height);
    if (decided != before) level = NextQuality(level);
}

void QualityButton::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    // Comes after the label, so that the glow falls on the name and the box alone.
    if (hover || focused) Highlight(fade);
    kit::DrawText(X(), Y(), QualityName(level), kit::Color{10, 255, 255, 255});
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
