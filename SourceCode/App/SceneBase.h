// Every scene: updated and drawn by the frame loop while it is on top of the SceneStack.
#pragma once

class SceneBase {
public:
    SceneBase() = default;
    // The Application frees a replaced scene once neither the stack nor the checkpoint holds
    // it, which is while the next scene runs (the rest at shutdown): a destructor releases
    // only what the scene itself made and looks nothing up. A looping sound that is meant to
    // play on into the next scene (the room's ambience) is not released with its scene: the
    // destructor leaves such handles to the AssetCache, whose release on the way back to the
    // title stops them.
    virtual ~SceneBase() = default;
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;

    // Returns the scene to be active next: this to stay, another scene to switch to, null to
    // end the program. A returned new scene is owned by the Application from then on.
    virtual SceneBase* Update(float dt) = 0;
    virtual void Draw() = 0;
    // Whether the pause menu opens by itself when the window loses the focus: where the player
    // is in the world and the game would go on without him.
    virtual bool PausesWhenFocusLost() const { return false; }

    int picture = -1;
    int pictureX = 0;
    int pictureY = 0;
};
