// A lamp that is off until the player first comes near it, then stays on.
#pragma once
#include "Map/LightBase.h"

class LitLight : public LightBase {
public:
    LitLight(Vec3 position, float switchOnDistance);
    void Update(float dt) override;
    void Draw() override;

    float playerDistance = 0.0f;
    float switchOnDistance;
};
