/*
 * Builds the room into the shared ObjManager, then updates and collides it each frame. Control
 * leaves in one of two ways: the first UI object is hidden and the fade runs out, which leads to
 * PlayScene, or the pause menu asks for the title.
 */
#include "Scene/RoomScene.h"

#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "Map/Bed.h"
#include "Object/ObjManager.h"
#include "Scene/PlayScene.h"
#include "Scene/Remarks.h"
#include "Scene/SceneFlow.h"
#include "Scene/SceneLayout.h"

namespace {
constexpr int kRoomMonologue = 0;
}

RoomScene::RoomScene() : sounds(std::make_unique<SoundSet>())
{
    sounds->AddShared("../Assets/Sound/InDoorSE.mp3", InDoorSE, SoundVolume::Bgm);
    sounds->Play(InDoorSE, kPlayLoop);

    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FpsCamera());
    AddStage(kRoomLayout, objects);
    // The bed's prompt must be the first UI object: the room has no doors to register one.
    objects.Add(new Bed());
    AddLamps(kRoomLayout, objects);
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
    // A visible or missing prompt leaves the room running; a hidden one advances the fade on each
    // frame.
    if (bedPrompt && !bedPrompt->visible) {
        AdvanceFadeIn(*fade, dt);
        if (!fade->active) {
            // Only the objects go, not the cached assets as in ReturnToTitle, and they go before
            // the next scene can add its own.
            objects.ClearAll();
            return new PlayScene();
        }
    }
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    return this;
}

void RoomScene::Draw() { DrawWorldUnderFade(*fade); }
