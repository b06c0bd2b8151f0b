#include "Menu/ChoiceButton.h"
#include <algorithm>
#include <utility>
#include "kit/Graphics.h"
#include "kit/Text.h"

namespace {
constexpr int kTextSize = 45;
// Room kept between a fitted choice and the box's right edge.
constexpr int kRightMargin = 4;
} // namespace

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

int ChoiceButton::FittedTextSize() const
{
    // A long choice ("Auto (Medium)") is drawn smaller rather than run into the next column.
    const int room = width - kRightMargin;
    const int full = kit::GetTextWidth(ChoiceName());
    if (full <= room) return kTextSize;
    int size = std::max(1, kTextSize * room / full);
    for (; size > 1; --size) {
        kit::SetFontSize(size);
        if (kit::GetTextWidth(ChoiceName()) <= room) break;
    }
    return size;
}

void ChoiceButton::Draw()
{
    kit::SetFontSize(kTextSize);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (hover || focused) Highlight(fade);
    const int size = FittedTextSize();
    kit::SetFontSize(size);
    kit::DrawText(X(), Y() + (kTextSize - size) / 2, ChoiceName(), kit::Color{10, 255, 255, 255});
    kit::SetFontSize(kTextSize);
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}
