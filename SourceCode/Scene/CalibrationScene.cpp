/*
 * Runs the brightness calibration in front of the next scene's world, which goes on updating
 * meanwhile. When the calibration reports that it is done, the settings are written and the next
 * scene is handed to the caller; a failed write is reported and does not hold the game up.
 */
#include "Scene/CalibrationScene.h"
#include <cstdio>
#include <utility>
#include "Menu/PauseMenu.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "kit/Input.h"

CalibrationScene::CalibrationScene(SceneBase* next_, std::string settingsPath_)
    : next(next_), settingsPath(std::move(settingsPath_)),
      calibration(std::make_unique<Calibration>(*PauseMenu::Get()->params.at("Gamma"), true))
{
}

SceneBase* CalibrationScene::Update(float dt)
{
    kit::SetCursorEnabled(true);
    // The world behind lives on (the title's lamp flickers) while the value moves.
    ObjManager::Get()->UpdateAll(dt);
    if (!calibration->Update(dt)) return this;
    calibration.reset();
    if (SaveSettings(*Settings::Get(), settingsPath) != 0)
        std::fprintf(stderr, "tavok: cannot save the settings to %s; they last until the game ends\n",
                     settingsPath.c_str());
    // The caller owns the scene from here. Both pointers are now null, so Update must not run
    // again on this object.
    return next.release();
}

void CalibrationScene::Draw()
{
    if (calibration) calibration->Draw();
}
