#include "Scene/TitleScene.h"

#include "App/CheckpointSlot.h"
#include "Chara/FixedCamera.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "Scene/EscapeScene.h"
#include "Scene/RoomScene.h"
#include "Scene/SceneFlow.h"
#include "Scene/SceneLayout.h"
#include "kit/Graphics.h"
#include "kit/Input.h"

TitleScene::TitleScene() : fade(std::make_unique<Fade>()), sounds(std::make_unique<SoundSet>())
{
    picture = AssetCache::Get()->LoadImage("../Assets/BackGround/Title.png");
    pictureX = 180;
    pictureY = 150;
    sounds->Add("../Assets/Sound/TitleBgm.mp3", TitleBgm, SoundPlacement::Flat, SoundVolume::Bgm);
    sounds->Add("../Assets/Sound/StartSE.mp3", StartSE, SoundPlacement::Flat, SoundVolume::Bgm);
    sounds->Play(TitleBgm, kPlayLoop);

    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FixedCamera());
    // The title always shows an open doorway, and the door's prompt never appears.
    door = AddStage(kTitleLayout, objects).front();
    AddLamps(kTitleLayout, objects);

    for (int i = 0; i < 3; ++i) entries[i] = std::make_unique<Select>(i);
}

SceneBase* TitleScene::Update(float dt)
{
    kit::SetCursorEnabled(true);
    // Already at the title: a return request made here, or left over from the escape, is
    // dropped so that it cannot send the next game straight back.
    TakeBackToTitleRequest();
    ObjManager::Get()->UpdateAll(dt);
    // Once an entry is chosen the pad and the keys are held, as the re-centred pointer is.
    const std::vector<UIBase*> choices{entries[0].get(), entries[1].get(), entries[2].get()};
    if (IsChosen())
        focus.Release(choices);
    else
        focus.Update(choices, dt);
    for (int i = 0; i < 3; ++i) {
        entries[i]->Update(dt);
        if (!entries[i]->decided) continue;
        kit::SetMousePosition(960, 540);
        kit::SetCursorEnabled(false);
        AdvanceFadeIn(*fade, dt);
        if (i == Select::Exit) return nullptr;
        sounds->PlayFirstTime(StartSE);
        if (SoundFinished(sounds->IsPlaying(StartSE)) && !fade->active) return Leave(i);
    }
    return this;
}

bool TitleScene::IsChosen() const
{
    for (const auto& entry : entries)
        if (entry->decided) return true;
    return false;
}

SceneBase* TitleScene::Leave(int entry)
{
    sounds->StopAll();
    ClearWorld();
    if (entry == Select::Load) {
        const CheckpointSlot& slot = *CheckpointSlot::Get();
        if (slot.scene) return slot.scene;
        // Saved by an earlier run: the escape from its start, as the stored scene would give.
        if (slot.HasEscape()) return new EscapeScene();
    }
    return new RoomScene();
}

void TitleScene::Draw()
{
    ObjManager::Get()->DrawAll();
    kit::DrawImageStretched(pictureX, pictureY, pictureX + 450, pictureY + 200, picture, true);
    for (auto& entry : entries) entry->Draw();
    DrawFadeOverlay(*fade);
}
