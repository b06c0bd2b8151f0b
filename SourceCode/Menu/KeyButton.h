// One action of the Controls list: its name, and its key in a box. A click makes it listen;
// the pause menu then gives it the next key pressed.
#pragma once
#include <string>
#include "Menu/KeyBindings.h"
#include "Menu/SetUpBase.h"
#include "Object/Fade.h"

class KeyButton : public SetUpBase {
public:
    KeyButton(KeyAction action, const KeyBindings& bindings);

    void Update(float dt) override;
    void Draw() override;
    // What its box shows: "..." while listening, else the name of the bound key.
    std::string ShownText() const;

    KeyAction action;
    bool listening = false;   // waiting for a key
    Fade fade;

private:
    const KeyBindings& bindings;
};
