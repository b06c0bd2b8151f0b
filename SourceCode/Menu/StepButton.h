// An integer setting with a few fixed values: each click steps to the next, the last back to
// the first; left and right step down and up, stopping at either end. Drawn like a slider's
// value.
#pragma once
#include <vector>
#include "Menu/ParamButton.h"

class StepButton : public ParamButton {
public:
    // The range spans the steps, which are in rising order.
    StepButton(std::string label, int& value, std::vector<int> steps);

    void Update(float dt) override;

    std::vector<int> steps;

private:
    // Index of the step nearest `value` (a hand-edited file may hold one between two).
    int NearestIndex() const;
};
