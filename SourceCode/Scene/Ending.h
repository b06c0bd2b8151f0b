// After the escape: back in his room, seen from a still camera, the epilogue is typed; when
// it ends the game returns to the title and forgets the checkpoint.
#pragma once
#include "App/SceneBase.h"

class Ending : public SceneBase {
public:
    Ending();

    SceneBase* Update(float dt) override;
    void Draw() override;
};
