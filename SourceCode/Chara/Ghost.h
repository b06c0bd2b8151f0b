// The chaser of the escape: waits, sad, for 7 seconds while the chase music plays from it,
// then screams, puts out the first lamp, lights itself red, glides to the player's start and
// follows the player until it is within 12 units, where it stops and faces the player. With
// the "ChaseAssist" setting on it moves at three quarters of its speed.
#pragma once
#include "Chara/GhostBase.h"

class Ghost : public GhostBase {
public:
    static constexpr float kStopDistance = 12.0f;

    Ghost();
    // Deletes its light and its model.
    ~Ghost() override;

    void Update(float dt) override;
    void Draw() override;
    void OnHit(ObjBase& other) override;

    float waitTimer = 7.0f;
    bool approaching = true;
    bool moving = false;
    Vec3 desiredFacing{0.0f, 0.0f, 1.0f};
    Vec3 target{0.0f, 0.0f, 0.0f};
    int lightHandle = -1;

private:
    void UpdatePhase(float dt);
    void SetOff();
    // The lamp that goes dark as the chase begins: the one whose role says so.
    void PutOutItsLamp();
    void MoveTowardTarget(float dt);
};
