#include "Chara/Player.h"

#include <algorithm>
#include <cmath>

#include "Chara/Collision.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "kit/Gamepad.h"
#include "kit/Input.h"

namespace {

constexpr float kBobRate = 5.0f;   // radians of bob phase per second of walking
constexpr float kGhostFaceHeight = 18.0f;

} // namespace

Player::Player() : ObjBase(ObjTag::Player), sounds(std::make_unique<SoundSet>())
{
    sphere.centerOffset = {0.0f, 5.0f, 0.0f};
    sphere.radius = 3.0f;
    sphere.center = position;
    segment.topOffset = {0.0f, 2.0f, 0.0f};
    segment.bottomOffset = {0.0f, -3.0f, 0.0f};
    segment.top = segment.topOffset;
    segment.bottom = segment.bottomOffset;
    sounds->Add("../Assets/Sound/PlayerWalkSE.mp3", PlayerWalkSE, false, true);
}

// Freeing the set releases its handle: a step in progress stops with the player, so no
// footstep outlives the scene that made it.
Player::~Player() = default;

void Player::Update(float dt)
{
    ObjBase* camera = ObjManager::Get()->FirstOfTag(ObjTag::Camera);
    if (camera) {
        viewForward = Normalize(Vec3{camera->facing.x, 0.0f, camera->facing.z});
        if (Settings::Get()->camera && moving) BobCamera(*camera, dt);
    }
    forward = viewForward;
    back = -forward;
    right = {forward.z, 0.0f, -forward.x};
    left = -right;
    facing = viewForward;
    if (canMove) Walk(dt);
    canMove = ObjManager::Get()->FirstOfTag(ObjTag::Remarks) == nullptr;
    // Held by a line from the next frame on: the steps and the bob end now.
    if (!canMove) Stand();
    UpdateCollision();
}

void Player::BobCamera(ObjBase& camera, float dt)
{
    if (bobPhase < kPi)
        bobPhase += kBobRate * dt;
    else
        bobPhase = 0.0f;
    camera.position = {position.x, camera.position.y + std::sin(bobPhase), position.z};
}

void Player::Walk(float dt)
{
    moving = false;
    struct KeyVector {
        int key;
        Vec3 direction;
    };
    const KeyBindings& bound = Settings::Get()->keys;
    const KeyVector keys[] = {
        {bound.GetKey(KeyAction::Left), left},
        {bound.GetKey(KeyAction::Right), right},
        {bound.GetKey(KeyAction::Forward), forward},
        {bound.GetKey(KeyAction::Backward), back}};
    for (const KeyVector& k : keys) {
        if (!kit::IsKeyDown(k.key)) continue;
        inputDirection += k.direction;
        moving = true;
    }
    // The stick weighs as one key; a key held walks at full pace, the stick alone as tilted.
    float pace = 1.0f, tilt = 0.0f;
    const Vec3 stick = StickDirection(&tilt);
    if (LengthSquared(stick) > 0.0f) {
        inputDirection += stick;
        if (!moving) pace = tilt;
        moving = true;
    }
    if (!moving) {
        Stand();
        return;
    }
    sounds->Play(PlayerWalkSE, kPlayLoop);
    // Opposing keys cancel: the sum has no direction and the player stands this frame.
    if (LengthSquared(inputDirection) < kTinySquaredLength) {
        inputDirection = {};
        return;
    }
    inputDirection = Normalize(inputDirection);
    velocity = inputDirection * (speed * pace * dt);
    MoveCollided(*this, velocity, {ObjTag::Stage, ObjTag::Furniture});
}

Vec3 Player::StickDirection(float* tilt) const
{
    float x = 0.0f, y = 0.0f;
    kit::GetGamepadStick(kit::PAD_STICK_LEFT, &x, &y);
    *tilt = std::sqrt(x * x + y * y);
    // Pushed away from the player (y negative) walks forward.
    const Vec3 direction = right * x - forward * y;
    if (*tilt <= 0.0f || LengthSquared(direction) < kTinySquaredLength) return {};
    return Normalize(direction);
}

void Player::Stand()
{
    moving = false;
    sounds->Stop(PlayerWalkSE);
    velocity = {};
}

void Player::Draw() {}

void Player::OnHit(ObjBase& other)
{
    switch (other.tag) {
    case ObjTag::Stage:
    case ObjTag::Furniture:
        CollideWithStage(*this, other.collisionModel);
        break;
    case ObjTag::Ghost:
        // A ghost that has vanished catches no one: the walking ghost lets the player go.
        if (other.visible && Length(other.position - position) < kCatchDistance && canMove)
            Catch(other);
        break;
    default:
        break;
    }
}

void Player::Catch(const ObjBase& ghost)
{
    canMove = false;
    Stand();
    visible = false;
    if (ObjBase* camera = ObjManager::Get()->FirstOfTag(ObjTag::Camera))
        camera->facing = (ghost.position - camera->position) + Vec3{0.0f, kGhostFaceHeight, 0.0f};
    UpdateCollision();
}
