// Input as the devices give it: events put on SDL's own queue, read by the next
// kit::ProcessMessages.
#pragma once
#include <SDL2/SDL.h>

namespace sdlevents {

inline void PushKey(SDL_Scancode code, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
}

// The pointer at a window point, having moved by (xrel, yrel) window pixels.
inline void PushMouseMotion(int windowX, int windowY, int xrel = 0, int yrel = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = windowX;
    event.motion.y = windowY;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    SDL_PushEvent(&event);
}

inline void PushMouseButton(Uint8 button, bool down, int windowX = 0, int windowY = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = windowX;
    event.button.y = windowY;
    SDL_PushEvent(&event);
}

inline void PushWindowFocus(bool gained)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

} // namespace sdlevents
