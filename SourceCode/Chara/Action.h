// The floating "E" prompt of an interactive thing: fades in while the player is within 30
// units and hides itself for good when E (or the pad's A) is pressed there. Its owner watches
// `visible`.
#pragma once
#include <memory>

#include "Menu/UIBase.h"
#include "Object/Fade.h"

class KeyHistory;

class Action : public UIBase {
public:
    // Floats 20 units above `point`.
    explicit Action(Vec3 point);
    // Deletes the prompt image.
    ~Action() override;

    void Update(float dt) override;
    void Draw() override;

    float showDistance = 30.0f;
    std::unique_ptr<Fade> fade;

private:
    // The pad's A pressed since the table's last poll, while no text box is up.
    static bool PadUsed(const KeyHistory& keys);
};
