// The user's folders on Windows, under %LOCALAPPDATA%.
#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <system_error>

#include "kit/Folders.h"

namespace kit {

std::string GetUserCacheFolder(const char* app) {
    if (!app || !*app) return "";
    PWSTR local = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local) == S_OK) {
        const std::u8string utf8 = (std::filesystem::path(local) / app).u8string();
        folder.assign(utf8.begin(), utf8.end());
    }
    CoTaskMemFree(local);
    return folder;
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
