// The user's folders on Linux and other XDG desktops. A Windows build replaces this file.
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "kit/Folders.h"

namespace kit {
namespace {

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string GetUserCacheFolder(const char* app) {
    if (!app || !*app) return "";
    std::string name = app;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The XDG rules ignore a relative path here.
    std::string cache = FromEnvironment("XDG_CACHE_HOME");
    if (cache.empty() || cache[0] != '/') {
        const std::string home = FromEnvironment("HOME");
        if (home.empty()) return "";
        cache = home + "/.cache";
    }
    return cache + "/" + name;
}

bool IsFolderWritable(const char* folder) {
    return folder && *folder && access(folder, W_OK | X_OK) == 0;
}

} // namespace kit
