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

// $<variable>/<app in lower case>, else ~/<fallback>/<app in lower case>.
std::string XdgFolder(const char* app, const char* variable, const char* fallback) {
    if (!app || !*app) return "";
    std::string name = app;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The XDG rules ignore a relative path here.
    std::string base = FromEnvironment(variable);
    if (base.empty() || base[0] != '/') {
        const std::string home = FromEnvironment("HOME");
        if (home.empty()) return "";
        base = home + "/" + fallback;
    }
    return base + "/" + name;
}

} // namespace

std::string GetUserCacheFolder(const char* app) {
    return XdgFolder(app, "XDG_CACHE_HOME", ".cache");
}

std::string GetUserConfigFolder(const char* app) {
    return XdgFolder(app, "XDG_CONFIG_HOME", ".config");
}

std::string GetUserDataFolder(const char* app) {
    return XdgFolder(app, "XDG_DATA_HOME", ".local/share");
}

bool IsFolderWritable(const char* folder) {
    return folder && *folder && access(folder, W_OK | X_OK) == 0;
}

} // namespace kit
