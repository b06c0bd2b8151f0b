#include "Scene/PlayScene.h"

#include "App/CheckpointSlot.h"
#include "Chara/FpsCamera.h"
#include "Chara/GhostWalkGim.h"
#include "Chara/Man.h"
#include "Chara/Player.h"
#include "Map/Chair.h"
#include "Map/Door.h"
#include "Map/Furniture.h"
#include "Map/LitLight.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Object/ObjManager.h"
#include "Scene/Captions.h"
#include "Scene/EscapeScene.h"
#include "Scene/Remarks.h"
#include "Scene/SceneFlow.h"

namespace {
constexpr int kPlayStartMonologue = 1;
}

PlayScene::PlayScene()
{
    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FpsCamera());
    objects.Add(new Map(Map::kHouse));
    objects.Add(new Furniture(1));
    objects.Add(new Door(Vec3{22.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}));
    objects.Add(new Door(Vec3{110.0f, 0.0f, 0.0f}, Vec3{-1.0f, 0.0f, 0.0f}));
    objects.Add(new Door(Vec3{0.0f, 0.0f, 66.0f}, Vec3{-1.0f, 0.0f, 0.0f}));
    objects.Add(new Chair());
    objects.Add(new NomalLight(Vec3{-10.0f, 33.0f, 0.0f}));
    objects.Add(new LitLight(Vec3{65.0f, 33.0f, 0.0f}, 50.0f));
    objects.Add(new LitLight(Vec3{121.0f, 33.0f, 25.0f}, 40.0f));
    objects.Add(new NomalLight(Vec3{40.0f, 33.0f, 67.0f}));
    objects.Add(new NomalLight(Vec3{-32.0f, 33.0f, 75.0f}));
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
        CheckpointSlot::Get()->Store(this);
        return new EscapeScene();
    }
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    return this;
}

void PlayScene::Draw() { ObjManager::Get()->DrawAll(); }
