// The chase: with the stranger's light, the player runs through doors and a hall of tables
// while the ghost hunts him. The goal room leads to the ending; being caught fades to the
// game-over sound and back to the title.
#pragma once
#include <memory>

#include "App/SceneBase.h"
#include "Object/Fade.h"
#include "Resource/SoundSet.h"

class EscapeScene : public SceneBase {
public:
    EscapeScene();

    SceneBase* Update(float dt) override;
    void Draw() override;
    bool PausesWhenFocusLost() const override { return true; }

    std::unique_ptr<Fade> fade;
    std::unique_ptr<SoundSet> sounds;

private:
    SceneBase* GameOver(float dt);
};
