// Every scene: updated and drawn by the frame loop while it is on top of the SceneStack.
#pragma once

class SceneBase {
public:
    SceneBase() = default;
    // Scenes are freed only at shutdown, after the objects and the cached assets are gone:
    // a destructor releases what the scene itself made and looks nothing up.
    virtual ~SceneBase() = default;
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;

    // Returns the scene to be active next: this to stay, another scene to switch to, null to
    // end the program. A returned new scene is owned by the Application from then on.
    virtual SceneBase* Update(float dt) = 0;
    virtual void Draw() = 0;

    int picture = -1;
    int pictureX = 0;
    int pictureY = 0;
};
