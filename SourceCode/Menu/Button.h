// An on/off setting, drawn as a square that is filled while on. Each completed click flips
// the setting it shows.
#pragma once
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class Button : public SetUpBase {
public:
    Button(std::string label, bool& on);

    void Update(float dt) override;
    void Draw() override;

    bool& on;
    Fade fade;   // the pad's focus highlight
};
