#include "Menu/StepButton.h"
#include <cstdlib>
#include <utility>

StepButton::StepButton(std::string label, std::vector<int> steps_)
    : ParamButton(std::move(label), steps_.front()), steps(std::move(steps_))
{
    minValue = steps.front();
    maxValue = steps.back();
}

void StepButton::Update(float)
{
    const bool before = decided;
    UpdateClick(width, height);
    if (decided == before) return;
    const int current = GetNearestStep();
    value = steps.front();
    for (int step : steps) {
        if (step > current) {
            value = step;
            break;
        }
    }
}

int StepButton::GetNearestStep() const
{
    int nearest = steps.front();
    for (int step : steps)
        if (std::abs(step - value) < std::abs(nearest - value)) nearest = step;
    return nearest;
}
