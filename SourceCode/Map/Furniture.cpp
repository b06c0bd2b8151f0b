/*
 * Loads a visible model and a separate collision model for the chosen variant; after that only the
 * collision is refreshed each frame.
 */
#include "Map/Furniture.h"

#include "Resource/AssetCache.h"
#include "kit/Model.h"

namespace {
constexpr kit::Vec3 kFurnitureScale{0.11f, 0.12f, 0.11f};
}

Furniture::Furniture(int variant) : ObjBase(ObjTag::Furniture)
{
    modelPaths = {{kRoom, "../Assets/Map/Furniture/RoomFur.mv1"},
                  {kHouse, "../Assets/Map/Furniture/StageFur.mv1"}};
    collisionPaths = {{kRoom, "../Assets/Map/Furniture/RoomFurCol.mv1"},
                      {kHouse, "../Assets/Map/Furniture/StageFurCol.mv1"}};
    AssetCache& cache = *AssetCache::Get();
    // An index without an entry would make operator[] add an empty path rather than fail.
    model = cache.LoadModel(modelPaths[variant]);
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, kFurnitureScale);
    collisionModel = cache.LoadModel(collisionPaths[variant]);
    // Scale and position must match the visible model's, or the player would collide beside what
    // is drawn.
    kit::SetModelScale(collisionModel, kFurnitureScale);
    kit::SetModelPosition(collisionModel, position);
}

void Furniture::Update(float) { KeepCollisionCurrent(*this); }

void Furniture::Draw() { DrawModel(); }
