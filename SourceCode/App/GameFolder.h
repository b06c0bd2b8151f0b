// Where the game runs: one level below the folder that holds its data, so that "../Assets"
// and "../SourceCode" name it.
#pragma once
#include <filesystem>

// True when "../Assets" and "../SourceCode" are folders as seen from `folder`.
bool HasGameDataAbove(const std::filesystem::path& folder);

// `current` when the data is found from it; otherwise `executableFolder` when it is found
// from there (the game started from another folder, a link or a launcher); otherwise the
// Assets folder of <executableFolder>/../share/games/tavok when the data is there (the
// Debian package); else `current`.
std::filesystem::path ChooseGameFolder(const std::filesystem::path& current,
                                       const std::filesystem::path& executableFolder);

// Moves the working folder to ChooseGameFolder's choice. Call before loading anything.
void MoveToGameFolder();
