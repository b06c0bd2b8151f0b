/*
 * Runs the chase as phases held in a timer and two flags. On each update UpdatePhase waits, heads
 * for a fixed target or re-aims at the player, and MoveTowardTarget then steps along the line to
 * that target while the moving flag is set. OnHit ends the chase by clearing that flag near the
 * player; since only the approach sets it, the ghost then stands for good.
 */
#include "Chara/Ghost.h"

#include <algorithm>

#include "Chara/Collision.h"
#include "Map/LightBase.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Resource/AnimController.h"
#include "Resource/SoundSet.h"
#include "kit/Handle.h"
#include "kit/Light.h"
#include "kit/Model.h"

namespace {
constexpr float kArrivedDistance = 2.0f;
constexpr float kGlideHeight = 1.2f;
constexpr Vec3 kLightOffset{0.0f, 10.0f, 0.0f};
// The chase assist's share of the ghost's speed: a player who walks slowly still gets away.
constexpr float kAssistedPace = 0.75f;

float Pace() { return Settings::Get()->chaseAssist ? kAssistedPace : 1.0f; }
} // namespace

Ghost::Ghost()
{
    position = {0.0f, 0.0f, -45.0f};
    speed = 13.0f;
    sphere.centerOffset = {0.0f, 5.0f, 0.0f};
    sphere.radius = 3.0f;
    sphere.center = position;
    segment.topOffset = {0.0f, 2.0f, 0.0f};
    segment.bottomOffset = {0.0f, -5.0f, 0.0f};
    segment.top = segment.topOffset;
    segment.bottom = segment.bottomOffset;
    RequestAnimation(Sad);
    sounds->Play(EscapeBgm, kPlayLoop);
}

Ghost::~Ghost()
{
    kit::UnloadHandle(lightHandle);
    kit::UnloadHandle(model);
}

void Ghost::Update(float dt)
{
    animation->Advance(dt);
    OrientModel(model, facing, kPi);
    facing = FaceToward(facing, desiredFacing).facing;
    UpdatePhase(dt);
    if (moving) MoveTowardTarget(dt);
    kit::SetModelPosition(model, position);
    if (lightHandle != -1) kit::SetLightPosition(lightHandle, position + kLightOffset);
    UpdateCollision();
    sounds->Update3D(GhostScreamSE, position);
    sounds->Update3D(EscapeBgm, position);
}

void Ghost::UpdatePhase(float dt)
{
    // The update that takes the timer below zero still returns here, so the approach starts one
    // update later.
    if (waitTimer >= 0.0f) {
        waitTimer -= dt;
        return;
    }
    if (approaching) {
        // SetOff makes Move the current animation, so this test lets it run once; Sad is requested
        // again only after the approach is over.
        if (animationIndex != Move) SetOff();
        // The first target lies at height 0 and the ghost glides at 1.2, so arrival means less
        // than 1.6 across the floor: the root of 4 - 1.44.
        if (Length(target - position) < kArrivedDistance) approaching = false;
        moving = true;
        return;
    }
    if (const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player))
        target = player->position;
}

void Ghost::SetOff()
{
    RequestAnimation(Move);
    PutOutItsLamp();
    lightHandle = kit::LoadPointLight(position, 50.0f, 0.0f, 0.0f, 0.005f);
    kit::SetLightDiffuse(lightHandle, kit::ColorF{1.0f, 0.0f, 0.0f, 1.0f});
    sounds->Play(GhostScreamSE, kPlayOnce);
}

void Ghost::PutOutItsLamp()
{
    ObjManager& objects = *ObjManager::Get();
    for (int i = 0; i < objects.CountOfTag(ObjTag::Light); ++i) {
        auto* lamp = dynamic_cast<LightBase*>(objects.NthOfTag(ObjTag::Light, i));
        if (lamp && lamp->role == LightRole::PutOutByGhost) lamp->alive = false;
    }
}

void Ghost::MoveTowardTarget(float dt)
{
    const Vec3 toTarget = target - position;
    const Vec3 v = Normalize(toTarget);
    // However long the frame, the ghost stops at the point it walks to instead of passing it
    // and swinging about it.
    const float reach = Length(toTarget);
    // At speed 13 and a frame of 1/60 s the stride is about 0.217, or 0.1625 with the assist.
    const float stride = speed * Pace() * dt;
    const float step = reach > 0.0f ? std::min(stride, reach) : stride;
    MoveCollided(*this, Vec3{v.x, 0.0f, v.z} * step, {ObjTag::Stage});
    desiredFacing = v;
    // Set after the collided move, so the glide height replaces whatever height that move left.
    position.y = kGlideHeight;
}

void Ghost::Draw() { DrawModel(); }

void Ghost::OnHit(ObjBase& other)
{
    if (other.tag == ObjTag::Stage) {
        CollideWithStage(*this, other.collisionModel);
        return;
    }
    if (other.tag != ObjTag::Player) return;
    // A player met during the approach does not stop the ghost: it must reach its first target
    // before it can.
    if (Length(other.position - position) < kStopDistance && !approaching) {
        RequestAnimation(Sad);
        moving = false;
        desiredFacing = Normalize(target - position) * 0.1f;
        UpdateCollision();
    }
}
