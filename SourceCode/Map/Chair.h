// A chair in the house that blocks the player until bumped into; then it is pushed aside
// with a scrape, once, and blocks no more.
#pragma once
#include <memory>

#include "Object/ObjBase.h"

class AnimController;
class SoundSet;

class Chair : public ObjBase {
public:
    enum State { Standing = 0, Moved = 1 };

    Chair();
    ~Chair() override;

    void Update(float dt) override;
    void Draw() override;

    std::unique_ptr<AnimController> animation;
    int state = Standing;
    std::unique_ptr<SoundSet> sounds;
};
