// The stranger crying in the house: when the player answers his prompt he turns to the
// player, speaks, and dies; he removes himself at the end of his dying animation.
#pragma once
#include <memory>

#include "Object/ObjBase.h"

class Action;
class AnimController;
class SoundSet;

class Man : public ObjBase {
public:
    // His animation slots.
    enum Animation { Crying, Dying };
    static constexpr int kDialogueScript = 2;

    Man();
    // Releases the animations; his sounds play on to their end and stay with the cache.
    ~Man() override;

    void Update(float dt) override;
    void Draw() override;

    bool turning = false;
    Vec3 toPlayer;
    std::unique_ptr<AnimController> animation;
    int animationIndex = Crying;
    bool dialogueStarted = false;
    std::unique_ptr<SoundSet> sounds;

private:
    void Engage();
    void RequestAnimation(int index);
    bool DyingAnimationOver() const;

    // The man's own prompt; the ObjManager owns it.
    Action* prompt;
};
