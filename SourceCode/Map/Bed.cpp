#include "Map/Bed.h"

#include "Chara/Action.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

namespace {
constexpr Vec3 kBesideBed{5.0f, 0.0f, 0.0f};
constexpr float kLyingDrop = 8.0f;
} // namespace

Bed::Bed() : ObjBase(ObjTag::Furniture)
{
    model = AssetCache::Get()->LoadModel("../Assets/Map/Bed/Bed.mv1");
    position = {55.0f, 0.0f, 20.0f};
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, scale);
    kit::SetModelRotation(model, kit::Vec3{0.0f, facing.y / 180.0f * kPi, 0.0f});
    collisionModel = model;
    // Registered before the bed, which its creator adds afterwards.
    prompt = new Action(position);
    ObjManager::Get()->Add(prompt);
}

void Bed::Update(float dt)
{
    if (prompt->visible) {
        UpdateCollision();
        return;
    }
    collisionModel = -1;
    LieDown(dt);
}

void Bed::LieDown(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    ObjBase* player = objects.FirstOfTag(ObjTag::Player);
    if (!player) return;
    // The pull never stops at its target: the player sways about the point for as long as
    // the scene lasts.
    const Vec3 v = (position + kBesideBed) - player->position;
    if (Length(v) >= 0.0f) player->position += Normalize(v) * speed * dt;

    Vec3 view = player->facing;
    if (view.x > -1.0f) view.x -= dt * speed;
    if (ObjBase* camera = objects.FirstOfTag(ObjTag::Camera)) {
        camera->facing = view;
        camera->position.y -= kLyingDrop;
    }
}

void Bed::Draw() { DrawModel(); }
