// The dream house: the player wakes, explores, meets the stranger and sees him die; when he
// has gone, the escape begins. The only scene that writes the checkpoint.
#pragma once
#include "App/SceneBase.h"

class PlayScene : public SceneBase {
public:
    PlayScene();

    SceneBase* Update(float dt) override;
    void Draw() override;
    bool PausesWhenFocusLost() const override { return true; }
};
