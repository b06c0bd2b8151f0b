/*
 * Keeps the checkpoint twice: as a scene pointer, which lasts for this run, and as a one-key
 * settings file, which tells a later run that the escape was reached. UseFile has to come before
 * Store for the file to take part, since an empty path turns file work off.
 */
#include "App/CheckpointSlot.h"
#include <cstdio>
#include <filesystem>
#include <system_error>
#include "Menu/SettingsFile.h"

namespace {
constexpr const char* kKey = "Checkpoint";
constexpr const char* kEscape = "escape";
constexpr const char* kComment = "Tavok's checkpoint: Load resumes the escape from its start.";
} // namespace

void CheckpointSlot::UseFile(const std::string& file)
{
    path = file;
    escapeInFile = false;
    std::error_code error;
    // A missing file is the normal case without a checkpoint, so it returns before the damage
    // message.
    if (path.empty() || std::filesystem::symlink_status(path, error).type() ==
                            std::filesystem::file_type::not_found)
        return;
    SettingsFile saved;
    escapeInFile = saved.Load(path) == 0 && saved.Get(kKey) == kEscape;
    if (!escapeInFile)
        std::fprintf(stderr, "tavok: the checkpoint file %s is damaged; there is no checkpoint\n",
                     path.c_str());
}

void CheckpointSlot::Store(SceneBase* escapeStart)
{
    scene = escapeStart;
    // Load in this run stores again: the file already says it.
    if (!escapeInFile) WriteFile();
}

void CheckpointSlot::WriteFile()
{
    if (path.empty()) return;
    SettingsFile file;
    file.comment = kComment;
    file.Set(kKey, kEscape);
    // After a failed save the flag stays false, so the next Store tries to write again, though the
    // message is printed once.
    escapeInFile = file.Save(path) == 0;
    if (escapeInFile || warnedUnsaved) return;
    warnedUnsaved = true;
    std::fprintf(stderr, "tavok: cannot save the checkpoint to %s; it lasts until the game ends\n",
                 path.c_str());
}

void CheckpointSlot::Clear()
{
    scene = nullptr;
    escapeInFile = false;
    if (path.empty()) return;
    std::error_code error;
    std::filesystem::remove(path, error);
}
