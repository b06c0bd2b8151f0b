// The first start: the brightness calibration over the title's view of the house, before the
// title itself. Once done, the settings are saved (so a second start goes straight to the
// title) and the title takes over.
#pragma once
#include <memory>
#include <string>
#include "App/SceneBase.h"
#include "Menu/Calibration.h"

class CalibrationScene : public SceneBase {
public:
    // `next` is made already (its objects stand in the world shown behind); the scene owns it
    // until it hands over.
    CalibrationScene(SceneBase* next, std::string settingsPath);

    SceneBase* Update(float dt) override;
    void Draw() override;

private:
    std::unique_ptr<SceneBase> next;
    std::string settingsPath;
    std::unique_ptr<Calibration> calibration;
};
