/*
 * Helpers that scenes call to leave for the title and to draw their world beneath a fade.
 */
#include "Scene/SceneFlow.h"

#include "Menu/PauseMenu.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "Scene/TitleScene.h"
#include "kit/Graphics.h"

bool TakeBackToTitleRequest()
{
    PauseMenu* menu = PauseMenu::Get();
    if (!menu || !menu->titleButton || !menu->titleButton->decided) return false;
    // The request is used up here, so one choice sends the game back only once.
    menu->titleButton->decided = false;
    return true;
}

void ClearWorld()
{
    AssetCache::Get()->ReleaseAll();
    ObjManager::Get()->ClearAll();
}

SceneBase* ReturnToTitle()
{
    // Clearing must come first: TitleScene's constructor adds objects and loads its picture, which
    // a later clear would take away.
    ClearWorld();
    return new TitleScene();
}

void DrawFadeOverlay(const Fade& fade)
{
    kit::SetBlendMode(kit::BLEND_ALPHA, static_cast<int>(fade.alpha));
    kit::DrawRect(0, 0, 1920, 1080, kit::Color{0, 0, 0, 255}, true);
    kit::SetBlendMode(kit::BLEND_NONE, 0);
}

void DrawWorldUnderFade(const Fade& fade)
{
    ObjManager::Get()->DrawAll();
    DrawFadeOverlay(fade);
}
