// The "Quality" entry: each click steps to the next level, its name shown in the box.
#pragma once
#include "Menu/Quality.h"
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class QualityButton : public SetUpBase {
public:
    explicit QualityButton(std::string label);

    void Update(float dt) override;
    void Draw() override;

    QualityLevel level = QualityLevel::Auto;
    Fade fade;
};
