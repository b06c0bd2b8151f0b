// A ceiling lamp that is always on.
#pragma once
#include "Map/LightBase.h"

class NomalLight : public LightBase {
public:
    explicit NomalLight(Vec3 position);
    void Update(float dt) override;
    void Draw() override;
};
