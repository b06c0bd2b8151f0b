// A game controller made by SDL's virtual joystick driver, as a player plugs one in: the kit
// picks it up at its next ProcessMessages. Needs the kit started (its controller support).
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

class VirtualPad {
public:
    VirtualPad() { Plug(); }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // True once attached.
    bool Plug()
    {
        if (joystick) return true;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Tavok test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        // Our own hold on it, to set its state; the kit opens it separately.
        joystick = SDL_JoystickOpen(index);
        return joystick != nullptr;
    }

    // Pulled out, whatever it holds.
    void Unplug()
    {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

    bool IsPlugged() const { return joystick != nullptr; }
    SDL_JoystickID Instance() const { return joystick ? SDL_JoystickInstanceID(joystick) : -1; }

    void SetButton(SDL_GameControllerButton button, bool down)
    {
        if (joystick) SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }

    // x right, y down, -1..1.
    void SetStick(bool left, float x, float y)
    {
        SetAxis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, x);
        SetAxis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, y);
    }

private:
    void SetAxis(SDL_GameControllerAxis axis, float value)
    {
        const long raw = std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
        if (joystick) SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(raw));
    }

    SDL_Joystick* joystick = nullptr;
};
