/*
 * Turns the pointer's position and the left button into clicks on a box, remembering the press
 * from one frame to the next. UpdateClick has to run each frame to see the button go down and come
 * up.
 */
#include "Menu/UIBase.h"
#include "kit/Input.h"

UIBase::UIBase(ObjTag tag) : ObjBase(tag) {}

void UIBase::HitTest(int w, int h)
{
    kit::GetMousePosition(&mouseX, &mouseY);
    const float mx = static_cast<float>(mouseX), my = static_cast<float>(mouseY);
    hover = position.x <= mx && mx <= position.x + static_cast<float>(w) && position.y <= my &&
            my <= position.y + static_cast<float>(h);
}

bool UIBase::UpdateMouseClick(int w, int h)
{
    HitTest(w, h);
    if (!hover || buttonHeldFromBefore) {
        pressed = false;
        return false;
    }
    if (kit::GetMouseButtons() & kit::MOUSE_LEFT) {
        pressed = true;
        return false;
    }
    // The button is up here, so a `pressed` still set means this is the release.
    const bool clicked = pressed;
    pressed = false;
    return clicked;
}

// The mouse is tested first, so `hover` and `pressed` stay current even when the focus decides.
void UIBase::UpdateClick(int w, int h)
{
    // A click and the focus's decide in one frame are one decision.
    if (UpdateMouseClick(w, h) || focusDecide) decided = !decided;
}
