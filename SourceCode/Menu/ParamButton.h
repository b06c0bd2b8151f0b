// An integer setting changed by dragging the mouse sideways, one unit per pixel, within
// minValue..maxValue.
#pragma once
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class ParamButton : public SetUpBase {
public:
    ParamButton(std::string label, int& value);

    void Update(float dt) override;
    void Draw() override;
    bool IsSlider() const override { return true; }
    void LetGo() override
    {
        SetUpBase::LetGo();
        dragging = false;
    }

    int markerWidth = 45;
    int minValue = 0;
    int maxValue = 255;
    int lastMouseX = 0;
    bool dragging = false;
    int& value;
    Fade fade;

private:
    void FollowDrag(bool buttonDown);
    // One press of left or right: a fiftieth of the range, at least 1.
    int FocusStep() const;
};
