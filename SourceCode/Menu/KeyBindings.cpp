/*
 * Keeps one key per action in an array indexed by KeyAction, with a table of names and defaults in
 * the same order. SetKey is the one way in after a reset, for Read too, so a bound key always has
 * a name.
 */
#include "Menu/KeyBindings.h"

#include "Menu/KeyNames.h"
#include "kit/Input.h"

namespace {

struct ActionRow {
    const char* name;
    int defaultKey;
};

// In KeyAction's order.
constexpr ActionRow kActions[kKeyActionCount] = {
    {"Forward", kit::KEY_W}, {"Backward", kit::KEY_S}, {"Left", kit::KEY_A},
    {"Right", kit::KEY_D},   {"Use", kit::KEY_E},       {"CloseDoors", kit::KEY_Q},
    {"Pause", kit::KEY_ESCAPE},
};

// The settings file's name for an action's key.
std::string SettingName(int action) { return std::string("Key") + kActions[action].name; }

} // namespace

void KeyBindings::Reset()
{
    for (int a = 0; a < kKeyActionCount; ++a) keys[a] = kActions[a].defaultKey;
}

bool KeyBindings::IsBindable(int key)
{
    // F11 switches fullscreen in the kit whatever else it does.
    return key != kit::KEY_F11 && GetKeyName(key) != nullptr;
}

int KeyBindings::SetKey(KeyAction action, int key)
{
    if (!IsBindable(key)) return -1;
    int& own = keys[static_cast<int>(action)];
    // The old holder takes this action's former key, so own must be overwritten only after the
    // loop. With Forward on W and Backward on S, giving Forward S leaves Backward on W.
    for (int& other : keys)
        if (other == key) other = own;
    own = key;
    return 0;
}

std::map<std::string, std::string> KeyBindings::Write() const
{
    std::map<std::string, std::string> pairs;
    // GetKeyName cannot return null here: the defaults are named keys and SetKey refuses unnamed
    // ones.
    for (int a = 0; a < kKeyActionCount; ++a) pairs[SettingName(a)] = GetKeyName(keys[a]);
    return pairs;
}

int KeyBindings::Read(const std::string& name, const std::string& value)
{
    for (int a = 0; a < kKeyActionCount; ++a)
        if (name == SettingName(a)) return SetKey(static_cast<KeyAction>(a), GetKeyByName(value));
    return -1;
}

const char* KeyBindings::GetActionName(KeyAction action)
{
    return kActions[static_cast<int>(action)].name;
}
