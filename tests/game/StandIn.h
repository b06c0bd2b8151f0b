// An object of any category that only stands where a test puts it: a player for the prompts
// and doors to find, a ghost for the player to meet.
#pragma once
#include "Object/ObjBase.h"

class StandIn : public ObjBase {
public:
    StandIn(ObjTag tag, Vec3 at) : ObjBase(tag) { position = at; }
    void Update(float) override {}
    void Draw() override {}
};
