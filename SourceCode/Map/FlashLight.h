// The player's torch: a spot light that follows the camera. It has no bulb on screen.
#pragma once
#include "Map/LightBase.h"

class FlashLight : public LightBase {
public:
    FlashLight();
    void Update(float dt) override;
    void Draw() override;
};
