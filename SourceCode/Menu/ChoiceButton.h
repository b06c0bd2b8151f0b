// A pause-menu entry that shows one of a few choices in its box; each completed click steps
// to the next, and left and right step back and on.
#pragma once
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class ChoiceButton : public SetUpBase {
public:
    explicit ChoiceButton(std::string label);

    void Update(float dt) override;
    void Draw() override;
    bool IsSlider() const override { return true; }
    // The choice as the box shows it (Shift-JIS).
    virtual const char* ChoiceName() const = 0;

    Fade fade;

protected:
    // Moves to the next choice (`forward`) or the one before, round at either end.
    virtual void Step(bool forward) = 0;

private:
    // The text size at which the choice fits in the box; leaves the kit at some size.
    int FittedTextSize() const;
};
