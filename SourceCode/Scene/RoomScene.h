// Every new game opens here: the man's room at night. The monologue runs; then the player
// walks to the bed and uses it, the screen fades to black, and the dream begins.
#pragma once
#include <memory>

#include "App/SceneBase.h"
#include "Object/Fade.h"
#include "Resource/SoundSet.h"

class RoomScene : public SceneBase {
public:
    RoomScene();
    // The room's ambience plays on into the dream; the cache lets it go at the title.
    ~RoomScene() override;

    SceneBase* Update(float dt) override;
    void Draw() override;
    bool PausesWhenFocusLost() const override { return true; }

    std::unique_ptr<Fade> fade;
    std::unique_ptr<SoundSet> sounds;
};
