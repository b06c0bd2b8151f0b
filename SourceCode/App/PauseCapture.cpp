/*
 * Tries the data folder first and the user's cache second, and tests each for writing before
 * giving a path in it.
 */
#include "App/PauseCapture.h"
#include <filesystem>
#include <system_error>
#include "kit/Folders.h"

namespace {
constexpr const char* kDataFolder = "../Assets/BackGround";
constexpr const char* kFileName = "GameScene.png";
} // namespace

std::string PauseCapturePath()
{
    if (kit::IsFolderWritable(kDataFolder)) return std::string(kDataFolder) + "/" + kFileName;
    const std::string cache = kit::GetUserCacheFolder("Tavok");
    if (cache.empty()) return "";
    std::error_code error;
    // The error is ignored because the write test below also catches a folder that could not be
    // created.
    std::filesystem::create_directories(cache, error);
    if (!kit::IsFolderWritable(cache.c_str())) return "";
    return cache + "/" + kFileName;
}
