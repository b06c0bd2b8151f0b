// The "Quality" entry: each click steps to the next level, its name shown in the box; on
// Auto, with the level Auto draws at now.
#pragma once
#include <string>
#include <utility>
#include "Menu/ChoiceButton.h"
#include "Menu/Quality.h"

class QualityButton : public ChoiceButton {
public:
    QualityButton(std::string label, QualityLevel& level)
        : ChoiceButton(std::move(label)), level(level)
    {
    }

    // What Auto draws with now; shown while the entry is on Auto.
    void SetAutoChoice(QualityLevel chosen, RenderQuality render)
    {
        autoName = AutoChoiceName(chosen, render);
    }
    const char* ChoiceName() const override
    {
        return level == QualityLevel::Auto ? autoName.c_str() : QualityName(level);
    }

    QualityLevel& level;

protected:
    void Step(bool forward) override
    {
        level = forward ? NextQuality(level) : PreviousQuality(level);
    }

private:
    std::string autoName = QualityName(QualityLevel::Auto);
};
