/*
 * Fills the shared object manager with the house and its people and runs it until no object tagged
 * Man is left. That absence is the signal to move on: the world is emptied, this scene is put in
 * the checkpoint slot and the escape is made. It is tested before a request for the title, so it
 * wins if both fall on one frame.
 */
#include "Scene/PlayScene.h"

#include "App/CheckpointSlot.h"
#include "Chara/FpsCamera.h"
#include "Chara/GhostWalkGim.h"
#include "Chara/Man.h"
#include "Chara/Player.h"
#include "Map/Chair.h"
#include "Object/ObjManager.h"
#include "Scene/Captions.h"
#include "Scene/EscapeScene.h"
#include "Scene/Remarks.h"
#include "Scene/SceneFlow.h"
#include "Scene/SceneLayout.h"

namespace {
constexpr int kPlayStartMonologue = 1;
}

PlayScene::PlayScene()
{
    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FpsCamera());
    AddStage(kHouseLayout, objects);
    objects.Add(new Chair());
    AddLamps(kHouseLayout, objects);
    objects.Add(new Player());
    objects.Add(new GhostWalkGim());
    objects.Add(new Man());
    objects.Add(new Remarks(kPlayStartMonologue));
    objects.Add(new Captions());
}

SceneBase* PlayScene::Update(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    objects.UpdateAll(dt);
    objects.CollideAll();
    if (!objects.FirstOfTag(ObjTag::Man)) {
        // Reached again through Load with an empty world, this passes straight to the escape.
        objects.ClearAll();
        // The slot receives this very scene, already without its objects. The EscapeScene comes
        // last because its constructor fills the manager that was just cleared.
        CheckpointSlot::Get()->Store(this);
        return new EscapeScene();
    }
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    return this;
}

void PlayScene::Draw() { ObjManager::Get()->DrawAll(); }
