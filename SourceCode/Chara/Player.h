// The walking body of the first-person view: W, A, S, D or the pad's left stick relative to the
// view, footsteps, head bob, pushed out of walls and furniture and stood on the floor; caught
// by a ghost that comes within 12 units.
#pragma once
#include <memory>

#include "Object/ObjBase.h"
#include "Resource/SoundSet.h"

class Player : public ObjBase {
public:
    static constexpr float kCatchDistance = 12.0f;

    Player();
    ~Player() override;

    void Update(float dt) override;
    void Draw() override;
    void OnHit(ObjBase& other) override;

    Vec3 forward;
    Vec3 back;
    Vec3 right;
    Vec3 left;
    Vec3 inputDirection;   // carried over from frame to frame
    Vec3 velocity;
    float bobPhase = 0.0f;
    bool moving = false;
    bool canMove = true;
    Vec3 viewForward;
    std::unique_ptr<SoundSet> sounds;

private:
    void BobCamera(ObjBase& camera, float dt);
    void Walk(float dt);
    // The left stick's walking direction in the world (zero at rest), and how far it is tilted.
    Vec3 StickDirection(float* tilt) const;
    // Not walking: the footsteps stop and the next frame does not bob.
    void Stand();
    void Catch(const ObjBase& ghost);
};
