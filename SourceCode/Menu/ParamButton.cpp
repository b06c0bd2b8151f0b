/*
 * Changes an integer it holds by reference, either by dragging or by the steps MenuFocus leaves in
 * focusSteps. A press over the box starts the drag, which then follows the mouse outside it until
 * the button is released or a bound is reached.
 */
#include "Menu/ParamButton.h"
#include <algorithm>
#include <string>
#include <utility>
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"

ParamButton::ParamButton(std::string label, int& value) : SetUpBase(std::move(label)), value(value)
{
    width = 70;
    height = 45;
}

void ParamButton::Update(float)
{
    HitTest(width, height);
    const bool buttonDown =
        !buttonHeldFromBefore && (kit::GetMouseButtons() & kit::MOUSE_LEFT) != 0;
    if (hover && buttonDown) {
        pressed = true;
        dragging = true;
    } else {
        pressed = false;
    }
    FollowDrag(buttonDown);
    // Stored after FollowDrag, which needs the previous update's position to get the distance
    // moved.
    lastMouseX = mouseX;
    if (focusSteps != 0) value = std::clamp(value + focusSteps * FocusStep(), minValue, maxValue);
}

// For 0..255 a step is 255 / 50 = 5; a range under 50 would divide to 0, so it becomes 1.
int ParamButton::FocusStep() const { return std::max(1, (maxValue - minValue) / 50); }

void ParamButton::FollowDrag(bool buttonDown)
{
    if (!dragging || !buttonDown) {
        dragging = false;
        return;
    }
    // Reaching a bound ends the drag; only a press over the box starts it again.
    const int v = value + (mouseX - lastMouseX);
    // With a maximum of 255, 250 moved by 10 gives 260 and is held at 255.
    if (v < minValue) {
        value = minValue;
        dragging = false;
    } else if (v > maxValue) {
        value = maxValue;
        dragging = false;
    } else {
        value = v;
    }
}

void ParamButton::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (hover || focused) Highlight(fade);
    kit::DrawText(X(), Y(), std::to_string(value).c_str(), kit::Color{10, 255, 255, 255});
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
    if (dragging) {
        kit::SetFontSize(25);
        kit::DrawText(mouseX - markerWidth / 2, mouseY, "<  >", color);
    }
}
