/*
 * Moves an integer along a list of fixed values, by click or by focus step. The index is looked up
 * from the value at each change and not stored, so the value may also be changed elsewhere.
 */
#include "Menu/StepButton.h"
#include <algorithm>
#include <cstdlib>
#include <utility>

StepButton::StepButton(std::string label, int& value, std::vector<int> steps_)
    : ParamButton(std::move(label), value), steps(std::move(steps_))
{
    // The ends of the list become the range, so `steps` must not be empty.
    minValue = steps.front();
    maxValue = steps.back();
}

void StepButton::Update(float)
{
    const bool before = decided;
    UpdateClick(width, height);
    // Without input a value between two steps stays as it is.
    if (decided == before && focusSteps == 0) return;
    const int last = static_cast<int>(steps.size()) - 1;
    int index = NearestIndex();
    if (decided != before) index = index == last ? 0 : index + 1;
    index = std::clamp(index + focusSteps, 0, last);
    value = steps[index];
}

int StepButton::NearestIndex() const
{
    int nearest = 0;
    // A tie keeps the lower step: with 100 and 150, a value of 125 counts as 100, and a click
    // gives 150.
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
        if (std::abs(steps[i] - value) < std::abs(steps[nearest] - value)) nearest = i;
    return nearest;
}
