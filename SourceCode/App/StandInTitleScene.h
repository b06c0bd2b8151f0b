// Holds the title's place until the real title scene exists: an empty world that stays.
#pragma once
#include "App/SceneBase.h"

class StandInTitleScene : public SceneBase {
public:
    SceneBase* Update(float dt) override;
    void Draw() override;
};
