// The executable's own folder, the same way on every platform; the user's folders differ and
// live in FoldersXdg.cpp and FoldersWindows.cpp.
#include <SDL2/SDL.h>

#include "kit/Folders.h"

namespace kit {

std::string GetExecutableFolder() {
    // SDL reads /proc/self/exe on Linux, so a command that is a link to the executable still
    // finds the executable's real folder.
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

} // namespace kit
