#include "App/GameFolder.h"
#include <system_error>
#include "kit/Folders.h"

namespace fs = std::filesystem;

bool HasGameDataAbove(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / ".." / "Assets", error) &&
           fs::is_directory(folder / ".." / "SourceCode", error);
}

fs::path ChooseGameFolder(const fs::path& current, const fs::path& executableFolder)
{
    if (HasGameDataAbove(current) || executableFolder.empty()) return current;
    if (HasGameDataAbove(executableFolder)) return executableFolder;
    // Debian keeps the program in /usr/games and its data in /usr/share/games/tavok; any
    // folder one level below the data will do, and Assets is always there.
    const fs::path shared = executableFolder / ".." / "share" / "games" / "tavok" / "Assets";
    return HasGameDataAbove(shared) ? shared.lexically_normal() : current;
}

void MoveToGameFolder()
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    const fs::path chosen = ChooseGameFolder(current, kit::GetExecutableFolder());
    // Nowhere better: the game stays and runs with whatever it finds.
    if (chosen != current) fs::current_path(chosen, error);
}
