/*
 * Shows an action's current key and starts listening when clicked. It only reads the bindings, so
 * the new key must be set, and listening cleared, from outside.
 */
#include "Menu/KeyButton.h"
#include "Menu/KeyNames.h"
#include "kit/Graphics.h"
#include "kit/Text.h"

KeyButton::KeyButton(KeyAction action_, const KeyBindings& bindings_)
    : SetUpBase(KeyBindings::GetActionName(action_)), action(action_), bindings(bindings_)
{
    // Wide enough for the longest key name at the menu's size.
    width = 300;
    height = 45;
}

void KeyButton::Update(float)
{
    const bool before = decided;
    UpdateClick(width, height);
    // A second click while listening changes nothing.
    if (decided != before) listening = true;
}

void KeyButton::Draw()
{
    kit::SetFontSize(45);
    DrawInMenuFont(X() - labelOffset, Y(), label, color);
    if (hover || focused || listening) Highlight(fade);
    kit::DrawText(X(), Y(), ShownText().c_str(), kit::Color{10, 255, 255, 255});
    kit::DrawRect(X(), Y(), X() + width, Y() + height, color, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
}

std::string KeyButton::ShownText() const
{
    // Looked up at each draw, so a new binding shows at once; the bindings must outlive the
    // button.
    return listening ? "..." : GetShownKeyName(bindings.GetKey(action));
}
