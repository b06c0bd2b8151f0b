// Game controllers through SDL's game controller API: opened when SDL reports one added,
// closed when it reports one removed, read as the sum of every pad still connected.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "Core.h"
#include "kit/Gamepad.h"

namespace kit::core {
namespace {

// A stick this close to its centre reads as centred: worn sticks rest off the middle.
constexpr float kDeadZone = 0.2f;

struct ButtonPair {
    SDL_GameControllerButton sdl;
    PadButton button;
};

// In PadButton order, so a button number indexes its row.
constexpr ButtonPair kButtonTable[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_A},
    {SDL_CONTROLLER_BUTTON_B, PAD_B},
    {SDL_CONTROLLER_BUTTON_X, PAD_X},
    {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_GUIDE, PAD_GUIDE},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PAD_LEFT_STICK},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PAD_RIGHT_STICK},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};
static_assert(std::size(kButtonTable) == PAD_BUTTON_COUNT &&
              kButtonTable[PAD_RIGHT].button == PAD_RIGHT);

struct PadState {
    bool started = false;
    std::vector<SDL_GameController*> pads;
    // Went down since the last ProcessMessages, as for the keys.
    bool pressed[PAD_BUTTON_COUNT] = {};
};

PadState padState;

bool ValidButton(int button) { return button >= 0 && button < PAD_BUTTON_COUNT; }

int ButtonFromSdl(Uint8 sdlButton) {
    for (const ButtonPair& pair : kButtonTable)
        if (pair.sdl == sdlButton) return pair.button;
    return -1;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

auto FindPad(SDL_JoystickID id) {
    return std::find_if(padState.pads.begin(), padState.pads.end(),
                        [id](SDL_GameController* pad) { return InstanceOf(pad) == id; });
}

void OpenPad(int deviceIndex) {
    // SDL also reports the pads present at start; a pad is opened once however it is reported.
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != padState.pads.end()) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        padState.pads.push_back(pad);
}

void ClosePad(SDL_JoystickID id) {
    auto found = FindPad(id);
    if (found == padState.pads.end()) return;
    SDL_GameControllerClose(*found);
    padState.pads.erase(found);
}

float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0f, -1.0f, 1.0f);
}

// Radial dead zone, then the rest of the throw stretched back to 0..1.
void ApplyDeadZone(float* x, float* y) {
    const float length = std::sqrt(*x * *x + *y * *y);
    if (length <= kDeadZone) {
        *x = *y = 0.0f;
        return;
    }
    const float scale = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone)) / length;
    *x *= scale;
    *y *= scale;
}

} // namespace

void InitGamepads(bool headless) {
    // A hidden headless window never has the focus, and SDL drops pad input without it.
    if (headless)
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    else
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    // A machine without controller support still plays with keyboard and mouse.
    padState = PadState{};
    padState.started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void ShutdownGamepads() {
    for (SDL_GameController* pad : padState.pads) SDL_GameControllerClose(pad);
    if (padState.started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padState = PadState{};
}

void BeginGamepadFrame() {
    std::fill(std::begin(padState.pressed), std::end(padState.pressed), false);
}

void HandleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        OpenPad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN: {
        const int button = ButtonFromSdl(event.cbutton.button);
        if (button >= 0) padState.pressed[button] = true;
        break;
    }
    default:
        break;
    }
}

} // namespace kit::core

namespace kit {

int GetGamepadCount() { return static_cast<int>(core::padState.pads.size()); }

bool IsGamepadButtonDown(int button) {
    using core::padState;
    if (!core::ValidButton(button)) return false;
    if (padState.pressed[button]) return true;
    const auto sdlButton = core::kButtonTable[button].sdl;
    return std::any_of(padState.pads.begin(), padState.pads.end(), [sdlButton](auto* pad) {
        return SDL_GameControllerGetButton(pad, sdlButton) != 0;
    });
}

int GetGamepadStick(int stick, float* x, float* y) {
    float bestX = 0.0f, bestY = 0.0f;
    const bool known = stick == PAD_STICK_LEFT || stick == PAD_STICK_RIGHT;
    if (known) {
        const bool left = stick == PAD_STICK_LEFT;
        const auto axisX = left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
        const auto axisY = left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
        for (SDL_GameController* pad : core::padState.pads) {
            float px = core::AxisValue(pad, axisX), py = core::AxisValue(pad, axisY);
            core::ApplyDeadZone(&px, &py);
            if (px * px + py * py > bestX * bestX + bestY * bestY) {
                bestX = px;
                bestY = py;
            }
        }
    }
    if (x) *x = bestX;
    if (y) *y = bestY;
    return known ? 0 : -1;
}

} // namespace kit
