// The "Quality" entry: each click steps to the next level, its name shown in the box.
#pragma once
#include "Menu/ChoiceButton.h"
#include "Menu/Quality.h"

class QualityButton : public ChoiceButton {
public:
    using ChoiceButton::ChoiceButton;

    QualityLevel level = QualityLevel::Auto;

protected:
    void Step(bool forward) override
    {
        level = forward ? NextQuality(level) : PreviousQuality(level);
    }
    const char* ChoiceName() const override { return QualityName(level); }
};
