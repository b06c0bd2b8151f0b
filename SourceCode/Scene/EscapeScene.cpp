/*
 * Fills the shared object manager with the chase and watches two things in it each frame. When the
 * goal room is no longer among the stage objects the ending takes over; when the player is there
 * but not visible, GameOver runs the fade and the sound until the title follows. The world keeps
 * updating during that fade.
 */
#include "Scene/EscapeScene.h"

#include "Chara/FpsCamera.h"
#include "Chara/Ghost.h"
#include "Scene/Captions.h"
#include "Chara/Player.h"
#include "Map/FlashLight.h"
#include "Map/Map.h"
#include "Object/ObjManager.h"
#include "Scene/Ending.h"
#include "Scene/SceneFlow.h"
#include "Scene/SceneLayout.h"

namespace {

// The goal room removes itself when the player walks in.
bool GoalRoomStands(ObjManager& objects)
{
    // Other objects may carry the Stage tag, so each one's type and variant are checked.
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
    AddStage(kEscapeLayout, objects);
    AddLamps(kEscapeLayout, objects);
    objects.Add(new FlashLight());
    objects.Add(new Player());
    objects.Add(new Ghost());
    objects.Add(new Captions());

    fade = std::make_unique<Fade>();
    sounds = std::make_unique<SoundSet>();
    sounds->Add("../Assets/Sound/GameOverSE.mp3", GameOverSE,
                SoundPlacement::Flat, SoundVolume::Bgm);
}

SceneBase* EscapeScene::Update(float dt)
{
    ObjManager& objects = *ObjManager::Get();
    objects.UpdateAll(dt);
    objects.CollideAll();
    // The goal is checked first: caught on the frame the goal room goes still wins.
    if (!GoalRoomStands(objects)) {
        // Must come before the Ending is made: its constructor adds objects to this same manager,
        // and clearing afterwards would remove them.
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
    // Runs once a frame until both the sound and the fade are over, whichever takes longer.
    if (SoundFinished(sounds->IsPlaying(GameOverSE)) && !fade->active) return ReturnToTitle();
    return this;
}

void EscapeScene::Draw() { DrawWorldUnderFade(*fade); }
