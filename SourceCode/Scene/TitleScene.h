// The first scene of every run: a still view of the house, the title picture, the music,
// and Play, Load and Exit (chosen with the mouse, the pad or the keys). A decided entry fades
// to black with the start sound, then starts a new game, resumes at the escape, or ends the
// program.
#pragma once
#include <array>
#include <memory>

#include "App/SceneBase.h"
#include "Menu/MenuFocus.h"
#include "Object/Fade.h"
#include "Resource/SoundSet.h"
#include "Scene/Select.h"

class Door;

class TitleScene : public SceneBase {
public:
    TitleScene();

    SceneBase* Update(float dt) override;
    void Draw() override;

    Door* door;   // owned by the ObjManager; used only while building the stage
    std::unique_ptr<Fade> fade;
    std::array<std::unique_ptr<Select>, 3> entries;
    std::unique_ptr<SoundSet> sounds;
    MenuFocus focus;

private:
    bool IsChosen() const;
    // Where a decided entry leads once the fade and the start sound are done.
    SceneBase* Leave(int entry);
};
