// Keeps the system libraries under the kit from writing to the terminal on Linux: the kit logs
// nothing by default, and a missing display or sound card is the game's to report, once. A
// Windows build replaces this file with one that does nothing.
#include <dlfcn.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "Core.h"

namespace kit::core {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void PreferReachableVideoDrivers() {
    // Without its runtime folder Wayland cannot be reached, and libwayland says so on stderr
    // while SDL tries it; a player's own SDL_VIDEODRIVER still wins over this hint.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool waylandReachable = IsSet("XDG_RUNTIME_DIR") || (wayland && wayland[0] == '/');
    if (!waylandReachable) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

void QuietSoundLibraries() {
    // Read by OpenAL Soft when it first starts; a log level set by the player is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads ALSA itself; the handler set here is the one that copy uses, and the
    // library stays loaded so that it does.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

} // namespace kit::core
