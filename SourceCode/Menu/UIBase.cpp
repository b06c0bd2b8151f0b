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

void UIBase::UpdateClick(int w, int h)
{
    HitTest(w, h);
    if (!hover) {
        pressed = false;
        return;
    }
    if (kit::GetMouseButtons() & kit::MOUSE_LEFT) {
        pressed = true;
    } else if (pressed) {
        decided = !decided;
        pressed = false;
    }
}
