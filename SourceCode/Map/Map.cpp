/*
 * Picks a scene's models by variant, places them and starts the looping ambience. Update refreshes
 * the collision for every variant, and for the goal room first decides from the player's x whether
 * it is shown or finished.
 */
#include "Map/Map.h"

#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

namespace {

constexpr kit::Vec3 kMapScale{0.11f, 0.12f, 0.11f};
constexpr float kGoalShowX = 730.0f;
constexpr float kGoalReachedX = 770.0f;

// Loads a cache duplicate and places it; an empty path gives -1 and the kit ignores it.
int LoadPlaced(const std::string& path, Vec3 position)
{
    const int handle = AssetCache::Get()->LoadModel(path);
    kit::SetModelPosition(handle, position);
    kit::SetModelScale(handle, kMapScale);
    return handle;
}

} // namespace

Map::Map(int variant_)
    : ObjBase(ObjTag::Stage), sounds(std::make_unique<SoundSet>()), variant(variant_)
{
    modelPaths = {
        {kTitle, "../Assets/Map/Stage/Title.mv1"},
        {kRoom, "../Assets/Map/Room/Room.mv1"},
        {kHouse, "../Assets/Map/Stage/Stage.mv1"},
        {kEscape, "../Assets/Map/Stage/Escape.mv1"},
        {kEscapeHall, "../Assets/Map/Stage/EscapeMain.mv1"},
        {kGoalRoom, "../Assets/Map/Stage/GoalRoom.mv1"},
    };
    collisionPaths = {
        {kRoom, "../Assets/Map/Room/Room.mv1"},
        {kHouse, "../Assets/Map/Stage/StageCol.mv1"},
        {kEscape, "../Assets/Map/Stage/EscapeCol.mv1"},
        {kGoalRoom, "../Assets/Map/Stage/GoalRoom.mv1"},
    };
    model = LoadPlaced(modelPaths[variant], position);
    // The title and the escape hall have no entry, so operator[] yields an empty path and the
    // handle becomes -1.
    collisionModel = LoadPlaced(collisionPaths[variant], position);
    sounds->AddShared("../Assets/Sound/InDoorSE.mp3", InDoorSE, SoundVolume::Bgm);
    sounds->Play(InDoorSE, kPlayLoop);
}

// The handles must be given up here, in the body, because the sounds member is destroyed right
// after it.
Map::~Map()
{
    // The ambience outlives the map.
    sounds->LeaveHandlesToCache();
}

void Map::Update(float)
{
    if (variant == kGoalRoom) UpdateGoalRoom();
    UpdateCollision();
}

// Works on x alone: at 730 or less the room is hidden, at 750 it is shown, and at 775 it is also
// marked as no longer alive. Walking back below the first limit hides it again.
void Map::UpdateGoalRoom()
{
    kit::SetMaterialColor(model, 0, kit::ColorF{1.0f, 1.0f, 1.0f, 1.0f});
    const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player);
    // Without a player the room keeps the visibility it had.
    if (!player) return;
    if (player->position.x > kGoalShowX) {
        visible = true;
        if (player->position.x > kGoalReachedX) alive = false;
    } else {
        visible = false;
    }
}

void Map::Draw() { DrawModel(); }
