// An on/off setting, drawn as a square that is filled while on.
#pragma once
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class Button : public SetUpBase {
public:
    explicit Button(std::string label);

    void Update(float dt) override;
    void Draw() override;

    Fade fade;   // the pad's focus highlight
};
