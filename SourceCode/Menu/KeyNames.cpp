/*
 * Translates between the kit's key numbers and fixed names through one table, searched in both
 * directions. The fixed names are what the key bindings write to and read from the settings file,
 * while the name shown to the player comes from the keyboard layout where it can be drawn. A key
 * without a row has no name and so cannot be bound.
 */
#include "Menu/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "kit/Input.h"

namespace {

struct KeyName {
    int key;
    const char* name;
};

// Renaming an entry makes settings files that hold the old name fail to read for that key. Names
// must stay distinct even when case is ignored, because the search by name stops at the first
// match.
const KeyName kKeyNames[] = {
    {kit::KEY_ESCAPE, "Escape"}, {kit::KEY_1, "1"}, {kit::KEY_2, "2"}, {kit::KEY_3, "3"},
    {kit::KEY_4, "4"}, {kit::KEY_5, "5"}, {kit::KEY_6, "6"}, {kit::KEY_7, "7"},
    {kit::KEY_8, "8"}, {kit::KEY_9, "9"}, {kit::KEY_0, "0"}, {kit::KEY_MINUS, "Minus"},
    {kit::KEY_EQUALS, "Equals"}, {kit::KEY_BACK, "Backspace"}, {kit::KEY_TAB, "Tab"},
    {kit::KEY_Q, "Q"}, {kit::KEY_W, "W"}, {kit::KEY_E, "E"}, {kit::KEY_R, "R"},
    {kit::KEY_T, "T"}, {kit::KEY_Y, "Y"}, {kit::KEY_U, "U"}, {kit::KEY_I, "I"},
    {kit::KEY_O, "O"}, {kit::KEY_P, "P"}, {kit::KEY_LBRACKET, "LeftBracket"},
    {kit::KEY_RBRACKET, "RightBracket"}, {kit::KEY_RETURN, "Enter"},
    {kit::KEY_LCONTROL, "LeftCtrl"}, {kit::KEY_A, "A"}, {kit::KEY_S, "S"}, {kit::KEY_D, "D"},
    {kit::KEY_F, "F"}, {kit::KEY_G, "G"}, {kit::KEY_H, "H"}, {kit::KEY_J, "J"},
    {kit::KEY_K, "K"}, {kit::KEY_L, "L"}, {kit::KEY_SEMICOLON, "Semicolon"},
    {kit::KEY_APOSTROPHE, "Apostrophe"}, {kit::KEY_GRAVE, "Grave"},
    {kit::KEY_LSHIFT, "LeftShift"}, {kit::KEY_BACKSLASH, "Backslash"}, {kit::KEY_Z, "Z"},
    {kit::KEY_X, "X"}, {kit::KEY_C, "C"}, {kit::KEY_V, "V"}, {kit::KEY_B, "B"},
    {kit::KEY_N, "N"}, {kit::KEY_M, "M"}, {kit::KEY_COMMA, "Comma"},
    {kit::KEY_PERIOD, "Period"}, {kit::KEY_SLASH, "Slash"}, {kit::KEY_RSHIFT, "RightShift"},
    {kit::KEY_MULTIPLY, "NumpadMultiply"}, {kit::KEY_LALT, "LeftAlt"},
    {kit::KEY_SPACE, "Space"}, {kit::KEY_CAPITAL, "CapsLock"}, {kit::KEY_F1, "F1"},
    {kit::KEY_F2, "F2"}, {kit::KEY_F3, "F3"}, {kit::KEY_F4, "F4"}, {kit::KEY_F5, "F5"},
    {kit::KEY_F6, "F6"}, {kit::KEY_F7, "F7"}, {kit::KEY_F8, "F8"}, {kit::KEY_F9, "F9"},
    {kit::KEY_F10, "F10"}, {kit::KEY_F11, "F11"}, {kit::KEY_F12, "F12"},
    {kit::KEY_NUMLOCK, "NumLock"}, {kit::KEY_SCROLL, "ScrollLock"},
    {kit::KEY_NUMPAD7, "Numpad7"}, {kit::KEY_NUMPAD8, "Numpad8"},
    {kit::KEY_NUMPAD9, "Numpad9"}, {kit::KEY_SUBTRACT, "NumpadMinus"},
    {kit::KEY_NUMPAD4, "Numpad4"}, {kit::KEY_NUMPAD5, "Numpad5"},
    {kit::KEY_NUMPAD6, "Numpad6"}, {kit::KEY_ADD, "NumpadPlus"}, {kit::KEY_NUMPAD1, "Numpad1"},
    {kit::KEY_NUMPAD2, "Numpad2"}, {kit::KEY_NUMPAD3, "Numpad3"},
    {kit::KEY_NUMPAD0, "Numpad0"}, {kit::KEY_DECIMAL, "NumpadPeriod"},
    {kit::KEY_NUMPADENTER, "NumpadEnter"}, {kit::KEY_RCONTROL, "RightCtrl"},
    {kit::KEY_DIVIDE, "NumpadDivide"}, {kit::KEY_RALT, "RightAlt"}, {kit::KEY_PAUSE, "Pause"},
    {kit::KEY_HOME, "Home"}, {kit::KEY_UP, "Up"}, {kit::KEY_PRIOR, "PageUp"},
    {kit::KEY_LEFT, "Left"}, {kit::KEY_RIGHT, "Right"}, {kit::KEY_END, "End"},
    {kit::KEY_DOWN, "Down"}, {kit::KEY_NEXT, "PageDown"}, {kit::KEY_INSERT, "Insert"},
    {kit::KEY_DELETE, "Delete"}, {kit::KEY_LWIN, "LeftWindows"},
    {kit::KEY_RWIN, "RightWindows"},
};

} // namespace

// The returned text is a string literal, so callers may keep the pointer and must not free it.
// Null means the key has no row.
const char* GetKeyName(int key)
{
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return nullptr;
}

// Ignores case, so a settings file edited by hand may say "leftctrl" for "LeftCtrl". An empty or
// unknown name gives -1.
int GetKeyByName(const std::string& name)
{
    const auto sameLetters = [&name](const char* known) {
        // The lengths are compared first because std::equal reads as many characters of known as
        // name has. It also rules out partial matches: "Left" has 4 letters and "LeftCtrl" 8.
        return std::strlen(known) == name.size() &&
               std::equal(name.begin(), name.end(), known, [](char a, char b) {
                   // The casts matter where char is signed: tolower is undefined for negative
                   // values other than EOF.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const KeyName& k : kKeyNames)
        if (sameLetters(k.name)) return k.key;
    return -1;
}

// For display only, never for the settings file: on an AZERTY keyboard the key saved as "Q" may be
// shown as "A".
std::string GetShownKeyName(int key)
{
    // Text is drawn as Shift-JIS, which has no accented letters: a layout's name is shown
    // only when it is plain printable ASCII.
    const std::string layout = kit::GetKeyLayoutName(key);
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7E.
    const auto printable = [](char c) { return c >= 0x20 && c <= 0x7E; };
    // The empty case needs its own test, since all_of is true for an empty string and the box
    // would stay blank.
    if (!layout.empty() && std::all_of(layout.begin(), layout.end(), printable)) return layout;
    const char* name = GetKeyName(key);
    // Building a std::string from null is undefined, so a key with neither kind of name is shown
    // as a question mark.
    return name ? name : "?";
}
