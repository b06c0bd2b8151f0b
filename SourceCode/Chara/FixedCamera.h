// A still view from a fixed eye point towards a fixed target point (title, ending).
#pragma once
#include "Object/ObjBase.h"

class FixedCamera : public ObjBase {
public:
    // Eye (70, 6, 75); `facing` holds the target point (-10, 10, 25), not a direction.
    FixedCamera();

    void Update(float dt) override;
    void Draw() override;
};
