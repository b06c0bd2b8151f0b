/*
 * Makes a chair that moves once when the player comes near. Each update advances the animation and
 * tests the player's sphere against the chair's; the first overlap switches the state, starts the
 * move animation, withdraws the collision model and plays the sound.
 */
#include "Map/Chair.h"

#include "Object/ObjManager.h"
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Collision.h"
#include "kit/Model.h"

Chair::Chair() : ObjBase(ObjTag::Furniture)
{
    model = AssetCache::Get()->LoadModel("../Assets/Map/Chair/Chair.mv1");
    position = {66.0f, 0.0f, 4.0f};
    facing = {0.0f, -90.0f, 0.0f};   // y is the yaw in degrees
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, scale);
    kit::SetModelRotation(model, kit::Vec3{0.0f, facing.y / 180.0f * kPi, 0.0f});

    animation = std::make_unique<AnimController>(model);
    animation->Register(Standing, "../Assets/Map/Chair/Chair.mv1", 30.0f, true);
    animation->Register(Moved, "../Assets/Map/Chair/ChairMove.mv1", 30.0f, false);
    animation->Play(state);

    // This wide sphere is the trigger zone: with the player's radius of 3, the chair reacts when
    // the two centres are about 18 apart.
    sphere.centerOffset = {0.0f, 5.0f, 0.0f};
    sphere.radius = 15.0f;
    sphere.center = position;
    collisionModel = model;

    sounds = std::make_unique<SoundSet>();
    sounds->origin = &position;
    sounds->Add("../Assets/Sound/MoveChairSE.mp3", MoveChairSE,
                SoundPlacement::Positional, SoundVolume::SE);
}

Chair::~Chair() = default;

void Chair::Update(float dt)
{
    animation->Advance(dt);
    const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player);
    // The state test keeps a player who stays in the zone from restarting the animation every
    // frame.
    if (player && state != Moved &&
        kit::TestSphereSphere(player->sphere.center, player->sphere.radius, sphere.center,
                              sphere.radius)) {
        state = Moved;
        animation->Play(Moved);
        collisionModel = -1;
        sounds->PlayFirstTime(MoveChairSE);
    }
    UpdateCollision();
    sounds->Update3D(MoveChairSE, position);
}

void Chair::Draw() { DrawModel(); }
