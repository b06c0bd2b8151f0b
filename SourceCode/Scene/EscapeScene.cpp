#include "Scene/EscapeScene.h"

#include "Chara/FpsCamera.h"
#include "Chara/Ghost.h"
#include "Scene/Captions.h"
#include "Chara/Player.h"
#include "Map/BlinkingLight.h"
#include "Map/Door.h"
#include "Map/FlashLight.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Map/Table.h"
#include "Object/ObjManager.h"
#include "Scene/Ending.h"
#include "Scene/SceneFlow.h"

namespace {

// The goal room removes itself when the player walks in.
bool GoalRoomStands(ObjManager& objects)
{
    for (int i = 0; i < objects.CountOfTag(ObjTag::Stage); ++i) {
        const auto* map = dynamic_cast<const Map*>(objects.NthOfTag(ObjTag::Stage, i));
        if (map && map->variant == Map::kGoalRoom) return true;
    }
    return false;
}

} // namespace

EscapeScene::EscapeScene()
{
    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FpsCamera());
    objects.Add(new Map(Map::kEscape));
    objects.Add(new Map(Map::kEscapeHall));
    objects.Add(new Map(Map::kGoalRoom));
    Door* first = new Door(Vec3{55.0f, 0.0f, 0.0f}, Vec3{-1.0f, 0.0f, 0.0f});
    objects.Add(first);
    first->Open();
    objects.Add(new Door(Vec3{187.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}));
    objects.Add(new Door(Vec3{759.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}));
    for (int i = 0; i < Table::kCount; ++i) objects.Add(new Table(i));
    // The first light is the one the ghost puts out when it sets off.
    objects.Add(new BlinkingLight(Vec3{23.0f, 33.0f, 10.0f}));
    objects.Add(new NomalLight(Vec3{175.0f, 33.0f, -30.0f}));
    objects.Add(new FlashLight());
    objects.Add(new Player());
    objects.Add(new Ghost());
    objects.Add(new Captions());

    fade = std::make_unique<Fade>();
    sounds = std::make_unique<SoundSet>();
    sounds->Add("../Assets/Sound/GameOverSE.mp3", GameOverSE, false, false);
}

SceneBase* EscapeScene::Update(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    objects.UpdateAll(dt);
    objects.CollideAll();
    // The goal is checked first: caught on the frame the goal room goes still wins.
    if (!GoalRoomStands(objects)) {
        objects.ClearAll();
        return new Ending();
    }
    // The checkpoint is left alone: Load resumes the chase.
    if (TakeBackToTitleRequest()) return ReturnToTitle();
    const ObjBase* player = objects.FirstOfTag(ObjTag::Player);
    if (!player || player->visible) return this;
    return GameOver(dt);
}

SceneBase* EscapeScene::GameOver(float dt)
{
    AdvanceFadeIn(*fade, dt);
    sounds->PlayFirstTime(GameOverSE);
    if (SoundFinished(sounds->IsPlaying(GameOverSE)) && !fade->active) return ReturnToTitle();
    return this;
}

void EscapeScene::Draw() { DrawWorldUnderFade(*fade); }
