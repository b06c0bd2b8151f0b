// A scripted scare of the house: a ghost stands idle until the player enters its trigger
// zone, then walks off along -x with its footsteps, and vanishes once a wall hides it.
#pragma once
#include "Chara/GhostBase.h"

class GhostWalkGim : public GhostBase {
public:
    GhostWalkGim();

    void Update(float dt) override;
    void Draw() override;
    void OnHit(ObjBase& other) override;

    bool walking = false;
};
