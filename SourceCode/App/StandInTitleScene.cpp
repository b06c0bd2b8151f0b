/*
 * Passes updates and drawing to ObjManager and never asks for another scene.
 */
#include "App/StandInTitleScene.h"
#include "Object/ObjManager.h"

SceneBase* StandInTitleScene::Update(float dt)
{
    ObjManager::Get()->UpdateAll(dt);
    return this;
}

void StandInTitleScene::Draw()
{
    ObjManager::Get()->DrawAll();
}
