// Keyboard and mouse: SDL's devices mapped to scan-code key numbers and canvas pixels, or the
// state a test injected in their place.
#include <cstring>
#include <string>

#include "Core.h"
#include "kit/Input.h"
#include "kit/Testing.h"

namespace kit::core {
namespace {

struct KeyPair {
    SDL_Scancode sdl;
    int key;
};

// SDL scancodes to the key numbers of kit/Input.h.
constexpr KeyPair kKeyTable[] = {
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3}, {SDL_SCANCODE_4, KEY_4}, {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6}, {SDL_SCANCODE_7, KEY_7}, {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9}, {SDL_SCANCODE_0, KEY_0}, {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_EQUALS}, {SDL_SCANCODE_BACKSPACE, KEY_BACK},
    {SDL_SCANCODE_TAB, KEY_TAB}, {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_W, KEY_W},
    {SDL_SCANCODE_E, KEY_E}, {SDL_SCANCODE_R, KEY_R}, {SDL_SCANCODE_T, KEY_T},
    {SDL_SCANCODE_Y, KEY_Y}, {SDL_SCANCODE_U, KEY_U}, {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_O, KEY_O}, {SDL_SCANCODE_P, KEY_P}, {SDL_SCANCODE_LEFTBRACKET, KEY_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RBRACKET}, {SDL_SCANCODE_RETURN, KEY_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_LCONTROL}, {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_S, KEY_S},
    {SDL_SCANCODE_D, KEY_D}, {SDL_SCANCODE_F, KEY_F}, {SDL_SCANCODE_G, KEY_G},
    {SDL_SCANCODE_H, KEY_H}, {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L}, {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE}, {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LSHIFT, KEY_LSHIFT}, {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_Z, KEY_Z}, {SDL_SCANCODE_X, KEY_X}, {SDL_SCANCODE_C, KEY_C},
    {SDL_SCANCODE_V, KEY_V}, {SDL_SCANCODE_B, KEY_B}, {SDL_SCANCODE_N, KEY_N},
    {SDL_SCANCODE_M, KEY_M}, {SDL_SCANCODE_COMMA, KEY_COMMA}, {SDL_SCANCODE_PERIOD, KEY_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_SLASH}, {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY}, {SDL_SCANCODE_LALT, KEY_LALT},
    {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_CAPSLOCK, KEY_CAPITAL},
    {SDL_SCANCODE_F1, KEY_F1}, {SDL_SCANCODE_F2, KEY_F2}, {SDL_SCANCODE_F3, KEY_F3},
    {SDL_SCANCODE_F4, KEY_F4}, {SDL_SCANCODE_F5, KEY_F5}, {SDL_SCANCODE_F6, KEY_F6},
    {SDL_SCANCODE_F7, KEY_F7}, {SDL_SCANCODE_F8, KEY_F8}, {SDL_SCANCODE_F9, KEY_F9},
    {SDL_SCANCODE_F10, KEY_F10}, {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL}, {SDL_SCANCODE_KP_7, KEY_NUMPAD7},
    {SDL_SCANCODE_KP_8, KEY_NUMPAD8}, {SDL_SCANCODE_KP_9, KEY_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT}, {SDL_SCANCODE_KP_4, KEY_NUMPAD4},
    {SDL_SCANCODE_KP_5, KEY_NUMPAD5}, {SDL_SCANCODE_KP_6, KEY_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, KEY_ADD}, {SDL_SCANCODE_KP_1, KEY_NUMPAD1},
    {SDL_SCANCODE_KP_2, KEY_NUMPAD2}, {SDL_SCANCODE_KP_3, KEY_NUMPAD3},
    {SDL_SCANCODE_KP_0, KEY_NUMPAD0}, {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
    {SDL_SCANCODE_F11, KEY_F11}, {SDL_SCANCODE_F12, KEY_F12},
    {SDL_SCANCODE_KP_ENTER, KEY_NUMPADENTER}, {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE}, {SDL_SCANCODE_RALT, KEY_RALT},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE}, {SDL_SCANCODE_HOME, KEY_HOME}, {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_PAGEUP, KEY_PRIOR}, {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_END, KEY_END}, {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PAGEDOWN, KEY_NEXT}, {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE}, {SDL_SCANCODE_LGUI, KEY_LWIN},
    {SDL_SCANCODE_RGUI, KEY_RWIN},
};

struct InputState {
    // Device state, kept from SDL's events.
    char keys[256] = {};
    int mouseX = 0, mouseY = 0;   // canvas pixels
    int buttons = 0;
    // Went down since the last ProcessMessages: a tap between two frames still reads as down
    // for one frame.
    char pressedKeys[256] = {};
    int pressedButtons = 0;
    // While the cursor is hidden and the window has the focus, the pointer is captured and
    // moves by relative motion only.
    bool focused = true;
    bool focusLost = false;   // since the last ProcessMessages
    bool captured = false;
    bool relativeMode = false;   // what SDL was last told
    // Injected state replaces each device separately until cleared.
    bool keysInjected = false, positionInjected = false, buttonsInjected = false;
    char injectedKeys[256] = {};
    int injectedX = 0, injectedY = 0, injectedButtons = 0;
    // A stand-in layout: the character each key types, where one was injected.
    bool characterInjected[256] = {};
    int injectedCharacters[256] = {};
    bool cursorVisible = true;
};

InputState input;

int ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
    default: return 0;
    }
}

bool ValidKey(int key) { return key >= 0 && key < 256; }

int KeyFromScancode(SDL_Scancode scancode) {
    for (const KeyPair& pair : kKeyTable)
        if (pair.sdl == scancode) return pair.key;
    return -1;
}

SDL_Scancode ScancodeFromKey(int key) {
    for (const KeyPair& pair : kKeyTable)
        if (pair.key == key) return pair.sdl;
    return SDL_SCANCODE_UNKNOWN;
}

void WarpPointer(int canvasX, int canvasY) {
    SDL_Window* window = GetWindow();
    if (!window) return;
    int wx = 0, wy = 0;
    CanvasToWindow(canvasX, canvasY, &wx, &wy);
    SDL_WarpMouseInWindow(window, wx, wy);
}

// The pointer is captured while the cursor is hidden and the window has the focus.
void UpdateCapture() { input.captured = !input.cursorVisible && input.focused; }

// Hands the capture to SDL's relative mode, once a frame: a scene that shows and hides the
// cursor within one frame does not grab and release the pointer each time. Relative mode
// needs no warps, which some desktops refuse; entering it drops the motion still queued.
void ApplyCapture() {
    if (input.captured == input.relativeMode || !GetWindow()) return;
    input.relativeMode = input.captured;
    // Drivers without relative mode (offscreen) refuse; the kit still counts only the
    // relative motion of the events it is given, so nothing else changes.
    SDL_SetRelativeMouseMode(input.captured ? SDL_TRUE : SDL_FALSE);
    // The cursor reappears where the game last put the pointer.
    if (!input.captured && input.focused) WarpPointer(input.mouseX, input.mouseY);
}

void SetPointerFromWindow(int wx, int wy) {
    // Captured, only relative motion moves the pointer; hidden without the focus, the pointer
    // belongs to the desktop and the game sees none of it.
    if (input.cursorVisible) WindowToCanvas(wx, wy, &input.mouseX, &input.mouseY);
}

void HandleMotion(const SDL_MouseMotionEvent& motion) {
    if (input.captured) {
        // Window pixels, not scaled to the canvas: the same hand movement moves the pointer
        // as far in any window size (in a 1920-wide window, one canvas pixel per pixel).
        input.mouseX += motion.xrel;
        input.mouseY += motion.yrel;
    } else {
        SetPointerFromWindow(motion.x, motion.y);
    }
}

void HandleWindowFocus(Uint8 windowEvent) {
    if (windowEvent == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window had the focus never send their key-up.
        std::memset(input.keys, 0, sizeof input.keys);
        input.buttons = 0;
        input.focused = false;
        input.focusLost = true;
    } else if (windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED) {
        input.focused = true;
    } else {
        return;
    }
    UpdateCapture();
}

} // namespace

void ResetInput() {
    input = InputState{};
    // A hidden window (headless runs) shares the pointer with nobody: it counts as focused.
    if (SDL_Window* window = GetWindow())
        input.focused =
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_HIDDEN)) != 0;
}

void BeginInputFrame() {
    std::memset(input.pressedKeys, 0, sizeof input.pressedKeys);
    input.pressedButtons = 0;
    input.focusLost = false;
    ApplyCapture();
}

void HandleInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int key = KeyFromScancode(event.key.keysym.scancode);
        if (key < 0) break;
        bool down = event.type == SDL_KEYDOWN;
        input.keys[key] = down ? 1 : 0;
        if (down) input.pressedKeys[key] = 1;
        break;
    }
    case SDL_MOUSEMOTION:
        HandleMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
        input.buttons |= ButtonBit(event.button.button);
        input.pressedButtons |= ButtonBit(event.button.button);
        SetPointerFromWindow(event.button.x, event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        input.buttons &= ~ButtonBit(event.button.button);
        SetPointerFromWindow(event.button.x, event.button.y);
        break;
    case SDL_WINDOWEVENT:
        HandleWindowFocus(event.window.event);
        break;
    default:
        break;
    }
}

} // namespace kit::core

namespace kit {

int GetKeyboardState(char keys[256]) {
    if (!keys) return -1;
    for (int key = 0; key < 256; ++key) keys[key] = IsKeyDown(key) ? 1 : 0;
    return 0;
}

bool IsKeyDown(int key) {
    using core::input;
    if (!core::ValidKey(key)) return false;
    if (input.keysInjected) return input.injectedKeys[key] != 0;
    return input.keys[key] != 0 || input.pressedKeys[key] != 0;
}

const char* GetKeyLayoutName(int key) {
    using core::input;
    const SDL_Scancode scancode = core::ScancodeFromKey(key);
    if (scancode == SDL_SCANCODE_UNKNOWN) return "";
    // SDL's keycode of a key that types a character is that character.
    const SDL_Keycode keycode = input.characterInjected[key]
                                    ? static_cast<SDL_Keycode>(input.injectedCharacters[key])
                                    : SDL_GetKeyFromScancode(scancode);
    // SDL's buffer changes with its next call; this one only with ours.
    static std::string name;
    const char* sdlName = SDL_GetKeyName(keycode);
    name = sdlName ? sdlName : "";
    return name.c_str();
}

void GetMousePosition(int* x, int* y) {
    bool injected = core::input.positionInjected;
    if (x) *x = injected ? core::input.injectedX : core::input.mouseX;
    if (y) *y = injected ? core::input.injectedY : core::input.mouseY;
}

void SetMousePosition(int x, int y) {
    using core::input;
    // A move changes whatever is reported, injected or real, so code that re-centres the
    // pointer reads back the point it asked for.
    input.mouseX = input.injectedX = x;
    input.mouseY = input.injectedY = y;
    // Captured, the pointer is ours alone and nothing needs warping; without the focus, the
    // desktop's pointer is left where the player has it.
    if (!input.captured && input.focused) core::WarpPointer(x, y);
}

int GetMouseButtons() {
    using core::input;
    return input.buttonsInjected ? input.injectedButtons : input.buttons | input.pressedButtons;
}

void SetCursorEnabled(bool on) {
    core::input.cursorVisible = on;
    if (core::GetWindow()) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
    core::UpdateCapture();
}

bool IsCursorEnabled() { return core::input.cursorVisible; }

bool IsMouseCaptured() { return core::input.captured; }

bool WasFocusLost() { return core::input.focusLost; }

int InjectKey(int key, bool down) {
    if (!core::ValidKey(key)) return -1;
    core::input.keysInjected = true;
    core::input.injectedKeys[key] = down ? 1 : 0;
    return 0;
}

void InjectMousePosition(int x, int y) {
    core::input.positionInjected = true;
    core::input.injectedX = x;
    core::input.injectedY = y;
}

void InjectMouseButtons(int buttons) {
    core::input.buttonsInjected = true;
    core::input.injectedButtons = buttons & (MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE);
}

int InjectKeyCharacter(int key, int character) {
    if (!core::ValidKey(key) || character < 0 || character > 0x10FFFF) return -1;
    core::input.characterInjected[key] = true;
    core::input.injectedCharacters[key] = character;
    return 0;
}

void ClearInjectedInput() {
    core::input.keysInjected = core::input.positionInjected = core::input.buttonsInjected = false;
    std::memset(core::input.injectedKeys, 0, sizeof core::input.injectedKeys);
    core::input.injectedButtons = 0;
    std::memset(core::input.characterInjected, 0, sizeof core::input.characterInjected);
}

} // namespace kit
