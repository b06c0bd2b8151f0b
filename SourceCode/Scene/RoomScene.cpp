#include "Scene/RoomScene.h"

#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "Map/Bed.h"
#include "Map/Furniture.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Object/ObjManager.h"
#include "Scene/PlayScene.h"
#include "Scene/Remarks.h"
#include "Scene/SceneFlow.h"

namespace {
constexpr int kRoomMonologue = 0;
}

RoomScene::RoomScene() : sounds(std::make_unique<SoundSet>())
{
    sounds->AddShared("../Assets/Sound/InDoorSE.mp3", InDoorSE, false);
    sounds->Play(InDoorSE, kPlayLoop);

    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FpsCamera());
    objects.Add(new Map(Map::kRoom));
    objects.Add(new Furniture(0));
    // The bed's prompt must be the first UI object: nothing before it registers one.
    objects.Add(new Bed());
    objects.Add(new NomalLight(Vec3{40.0f, 33.0f, 0.0f}));
    objects.Add(new Player());
    objects.Add(new Remarks(kRoomMonologue));
    fade = std::make_unique<Fade>();
}

RoomScene::~RoomScene() { sounds->LeaveHandlesToCache(); }

SceneBase* RoomScene::Update(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    objects.UpdateAll(dt);
    objects.CollideAll();
    const ObjBase* bedPrompt = objects.FirstOfTag(ObjTag::UI);
    if (bedPrompt && !bedPrompt->visible) {
        AdvanceFadeIn(*fade, dt);
        if (!fade->active) {
            objects.ClearAll();
            return new PlayScene();
        }
    }
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    return this;
}

void RoomScene::Draw() { DrawWorldUnderFade(*fade); }
