// The ghost model with its four animations and three sounds, shared by the chasing ghost and
// the walking ghost.
#pragma once
#include <memory>

#include "Object/ObjBase.h"

class AnimController;
class SoundSet;

class GhostBase : public ObjBase {
public:
    // The animation slots.
    enum Animation { Idle, Walk, Sad, Move };

    GhostBase();
    // Releases the animations and the sounds (a scream or the chase music stops).
    ~GhostBase() override;

    std::unique_ptr<AnimController> animation;
    int animationIndex = Idle;
    std::unique_ptr<SoundSet> sounds;

protected:
    // Plays animation `index` from its start unless it is the one already requested.
    void RequestAnimation(int index);
};
