// The pause menu's "BackToTitle" entry: text that is clicked.
#pragma once
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class TitleButton : public SetUpBase {
public:
    explicit TitleButton(std::string label);

    void Update(float dt) override;
    void Draw() override;

    Fade fade;
};
