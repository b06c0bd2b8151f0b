// SDL reads the system's preference on every platform: on Linux the environment's LANG, then
// the list in LANGUAGE; on Windows the user's languages.
#include <SDL2/SDL.h>

#include <cctype>

#include "kit/Locale.h"

namespace kit {

std::string GetPreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string language = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

} // namespace kit
