/*
 * Builds the room and types the epilogue over it, then goes back to the title. The text box
 * decides the length of the scene: it marks itself dead after its last line, and once the manager
 * no longer lists it the checkpoint is cleared.
 */
#include "Scene/Ending.h"

#include "App/CheckpointSlot.h"
#include "Chara/FixedCamera.h"
#include "Map/Furniture.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Object/ObjManager.h"
#include "Scene/Remarks.h"
#include "Scene/SceneFlow.h"

namespace {
constexpr int kEpilogue = 3;
constexpr Vec3 kEye{50.0f, 10.0f, 10.0f};
constexpr Vec3 kLookAt{10.0f, 10.0f, -10.0f};
} // namespace

Ending::Ending()
{
    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FixedCamera());
    objects.Add(new Map(Map::kRoom));
    objects.Add(new Furniture(0));
    objects.Add(new NomalLight(Vec3{40.0f, 33.0f, 0.0f}));
    objects.Add(new Remarks(kEpilogue));
}

SceneBase* Ending::Update(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    objects.UpdateAll(dt);
    // Set after UpdateAll, so Draw sees this view whatever the objects' own updates wrote to the
    // camera.
    if (ObjBase* camera = objects.FirstOfTag(ObjTag::Camera)) {
        camera->position = kEye;
        camera->facing = kLookAt;
    }
    // Left before the epilogue's end: the checkpoint stays, and Load resumes the chase.
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    if (objects.FirstOfTag(ObjTag::Remarks)) return this;
    CheckpointSlot::Get()->Clear();
    return ReturnToTitle();
}

void Ending::Draw() { ObjManager::Get()->DrawAll(); }
