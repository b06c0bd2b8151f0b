// The user's folders on Windows: the cache under %LOCALAPPDATA%, the config and data under %APPDATA%.
#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <system_error>

#include "kit/Folders.h"

namespace kit {
namespace {

// <the known folder>\<app> in UTF-8; "" when Windows does not give the folder.
std::string KnownFolder(REFKNOWNFOLDERID id, const char* app) {
    if (!app || !*app) return "";
    PWSTR known = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, 0, nullptr, &known) == S_OK) {
        const std::u8string utf8 = (std::filesystem::path(known) / app).u8string();
        folder.assign(utf8.begin(), utf8.end());
    }
    CoTaskMemFree(known);
    return folder;
}

} // namespace

std::string GetUserCacheFolder(const char* app) { return KnownFolder(FOLDERID_LocalAppData, app); }

std::string GetUserConfigFolder(const char* app) {
    return KnownFolder(FOLDERID_RoamingAppData, app);
}

// Kept beside the settings: a saved game is as much the player's as his settings.
std::string GetUserDataFolder(const char* app) {
    return KnownFolder(FOLDERID_RoamingAppData, app);
}

bool IsFolderWritable(const char* folder) {
    if (!folder || !*folder) return false;
    // Access rights on Windows are too involved to predict: try it.
    const std::filesystem::path dir(reinterpret_cast<const char8_t*>(folder));
    const std::filesystem::path probe = dir / ".tavok-write-test";
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

} // namespace kit
