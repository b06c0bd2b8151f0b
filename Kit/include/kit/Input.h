// Keyboard (DirectInput scan codes) and mouse, read as per-frame state.
#pragma once

namespace kit {

// Key numbers are DirectInput scan codes.
enum Key : int {
    KEY_ESCAPE = 0x01, KEY_1 = 0x02, KEY_2 = 0x03, KEY_3 = 0x04, KEY_4 = 0x05, KEY_5 = 0x06,
    KEY_6 = 0x07, KEY_7 = 0x08, KEY_8 = 0x09, KEY_9 = 0x0A, KEY_0 = 0x0B, KEY_MINUS = 0x0C,
    KEY_EQUALS = 0x0D, KEY_BACK = 0x0E, KEY_TAB = 0x0F, KEY_Q = 0x10, KEY_W = 0x11,
    KEY_E = 0x12, KEY_R = 0x13, KEY_T = 0x14, KEY_Y = 0x15, KEY_U = 0x16, KEY_I = 0x17,
    KEY_O = 0x18, KEY_P = 0x19, KEY_LBRACKET = 0x1A, KEY_RBRACKET = 0x1B, KEY_RETURN = 0x1C,
    KEY_LCONTROL = 0x1D, KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20, KEY_F = 0x21,
    KEY_G = 0x22, KEY_H = 0x23, KEY_J = 0x24, KEY_K = 0x25, KEY_L = 0x26,
    KEY_SEMICOLON = 0x27, KEY_APOSTROPHE = 0x28, KEY_GRAVE = 0x29, KEY_LSHIFT = 0x2A,
    KEY_BACKSLASH = 0x2B, KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E, KEY_V = 0x2F,
    KEY_B = 0x30, KEY_N = 0x31, KEY_M = 0x32, KEY_COMMA = 0x33, KEY_PERIOD = 0x34,
    KEY_SLASH = 0x35, KEY_RSHIFT = 0x36, KEY_MULTIPLY = 0x37, KEY_LALT = 0x38,
    KEY_SPACE = 0x39, KEY_CAPITAL = 0x3A, KEY_F1 = 0x3B, KEY_F2 = 0x3C, KEY_F3 = 0x3D,
    KEY_F4 = 0x3E, KEY_F5 = 0x3F, KEY_F6 = 0x40, KEY_F7 = 0x41, KEY_F8 = 0x42,
    KEY_F9 = 0x43, KEY_F10 = 0x44, KEY_NUMLOCK = 0x45, KEY_SCROLL = 0x46,
    KEY_NUMPAD7 = 0x47, KEY_NUMPAD8 = 0x48, KEY_NUMPAD9 = 0x49, KEY_SUBTRACT = 0x4A,
    KEY_NUMPAD4 = 0x4B, KEY_NUMPAD5 = 0x4C, KEY_NUMPAD6 = 0x4D, KEY_ADD = 0x4E,
    KEY_NUMPAD1 = 0x4F, KEY_NUMPAD2 = 0x50, KEY_NUMPAD3 = 0x51, KEY_NUMPAD0 = 0x52,
    KEY_DECIMAL = 0x53, KEY_F11 = 0x57, KEY_F12 = 0x58, KEY_NUMPADENTER = 0x9C,
    KEY_RCONTROL = 0x9D, KEY_DIVIDE = 0xB5, KEY_RALT = 0xB8, KEY_PAUSE = 0xC5,
    KEY_HOME = 0xC7, KEY_UP = 0xC8, KEY_PRIOR = 0xC9, KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD,
    KEY_END = 0xCF, KEY_DOWN = 0xD0, KEY_NEXT = 0xD1, KEY_INSERT = 0xD2, KEY_DELETE = 0xD3,
    KEY_LWIN = 0xDB, KEY_RWIN = 0xDC,
};

constexpr int MOUSE_LEFT = 1;   // bit 0
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 4;

// Keys and buttons read as state, refreshed by ProcessMessages. A key or button that went
// down and up again since the previous ProcessMessages still reads as down until the next.

// Fills 256 bytes, 1 for a key that is down (held keys count as down), else 0. 0, or -1 for
// a null array.
int GetKeyboardState(char keys[256]);
// True while key `key` is down; false for a number that is no key.
bool IsKeyDown(int key);
// What the keyboard's current layout calls key `key` (UTF-8): "Z" for KEY_W on an AZERTY
// keyboard, "Left Shift" for KEY_LSHIFT. "" for a number that is no key or a key the layout
// gives no name.
const char* GetKeyLayoutName(int key);

// Pointer position in canvas pixels (letterboxing undone). While the pointer is captured it
// moves by the mouse's relative motion in window pixels, unscaled, from wherever
// SetMousePosition last put it.
void GetMousePosition(int* x, int* y);
// Moves the pointer to a canvas position (warping the real one only when it is not captured
// and the window has the focus).
void SetMousePosition(int x, int y);
// The buttons down: bit 0 left, bit 1 right, bit 2 middle.
int GetMouseButtons();
// A disabled cursor is hidden and captures the pointer (relative mouse mode) while the window
// has the focus; enabling it, or losing the focus, shows it and lets it go. On at Init.
void SetCursorEnabled(bool on);
// True while the cursor is enabled.
bool IsCursorEnabled();
// True while the pointer is captured (cursor disabled and the window focused).
bool IsMouseCaptured();

// True when the window lost the focus (the player switched to another window) since the
// previous ProcessMessages, even when it has it back by now.
bool WasFocusLost();

} // namespace kit
