// The one table from the game's actions to keys. Keys are the kit's numbers, which stand for
// physical positions: the defaults are W A S D, E, Q and Escape where a US keyboard has them,
// so an AZERTY or Dvorak keyboard walks with the same fingers.
#pragma once
#include <array>
#include <map>
#include <string>

enum class KeyAction { Forward, Backward, Left, Right, Use, CloseDoors, Pause };
constexpr int kKeyActionCount = 7;

class KeyBindings {
public:
    KeyBindings() { Reset(); }

    // The action's key.
    int GetKey(KeyAction action) const { return keys[static_cast<int>(action)]; }
    // Gives `action` the key; an action that held it takes the action's old key, so every
    // action keeps a key. 0, or -1 (nothing changed) for a key the game cannot bind.
    int SetKey(KeyAction action, int key);
    // Back to the defaults.
    void Reset();
    // Whether `key` may be bound: a named key other than the fullscreen switch.
    static bool IsBindable(int key);

    // The settings file's key=value pairs, one per action: "KeyForward" -> "W".
    std::map<std::string, std::string> Write() const;
    // One pair of that file: 0 when `name` is an action's ("KeyForward") and `value` a
    // bindable key's name, bound as SetKey binds; -1 otherwise, with nothing changed. A whole
    // file of distinct keys, read pair by pair in any order, gives back the table written.
    int Read(const std::string& name, const std::string& value);

    // "Forward", "Backward", ... "Pause": the action's entry in the Controls list.
    static const char* GetActionName(KeyAction action);

private:
    std::array<int, kKeyActionCount> keys{};
};
