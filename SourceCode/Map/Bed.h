// The bed of the opening room: solid until the player answers its prompt, then it draws the
// player beside it, lowers the view and turns it towards -x: the player lies down.
#pragma once
#include "Object/ObjBase.h"

class Action;

class Bed : public ObjBase {
public:
    Bed();

    void Update(float dt) override;
    void Draw() override;

    // The bed's prompt; the ObjManager owns it.
    Action* prompt;

private:
    void LieDown(float dt);
};
