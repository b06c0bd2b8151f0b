#include "Scene/TitleScene.h"

#include "App/CheckpointSlot.h"
#include "Chara/FixedCamera.h"
#include "Map/BlinkingLight.h"
#include "Map/Door.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "Scene/EscapeScene.h"
#include "Scene/RoomScene.h"
#include "Scene/SceneFlow.h"
#include "kit/Graphics.h"
#include "kit/Input.h"

TitleScene::TitleScene() : fade(std::make_unique<Fade>()), sounds(std::make_unique<SoundSet>())
{
    picture = AssetCache::Get()->LoadImage("../Assets/BackGround/Title.png");
    pictureX = 180;
    pictureY = 150;
    sounds->Add("../Assets/Sound/TitleBgm.mp3", TitleBgm, false, false);
    sounds->Add("../Assets/Sound/StartSE.mp3", StartSE, false, false);
    sounds->Play(TitleBgm, kPlayLoop);

    ObjManager& objects = *ObjManager::Get();
    objects.Add(new FixedCamera());
    objects.Add(new Map(Map::kTitle));
    door = new Door(Vec3{0.0f, 0.0f, 66.0f}, Vec3{-1.0f, 0.0f, 0.0f});
    objects.Add(door);
    // The title always shows an open doorway, and the door's prompt never appears.
    door->Open();
    objects.Add(new BlinkingLight(Vec3{-35.0f, 33.0f, 70.0f}));
    objects.Add(new NomalLight(Vec3{65.0f, 33.0f, 65.0f}));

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
    for (int id = 0; id <= 13; ++id) sounds->Stop(static_cast<uint8_t>(id));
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
