// An animated door in a doorway: shut until the player answers its prompt, then swings open
// with a creak; holding Q swings every open door shut, after which it opens again by itself.
// Its collision follows the animated leaf.
#pragma once
#include <memory>

#include "Object/ObjBase.h"

class Action;
class AnimController;
class SoundSet;

enum class DoorState : int { Closed = 0, Opening = 1, Closing = 2 };

class Door : public ObjBase {
public:
    // The animation slots; a shut door rests at the end of its closing swing.
    enum Swing { OpeningSwing, ClosingSwing };

    // `facingXY` gives the facing's x and y; its z is 0.
    Door(Vec3 position, Vec3 facingXY);
    ~Door() override;

    void Update(float dt) override;
    void Draw() override;
    // Starts opening now unless the door is already opening.
    void Open();

    std::unique_ptr<AnimController> animation;
    DoorState state = DoorState::Closed;
    std::unique_ptr<SoundSet> sounds;
    Action* prompt;   // owned by the ObjManager

private:
    void RegisterOpeningSwing();
    void FollowPlayer(const ObjBase& player);
};
