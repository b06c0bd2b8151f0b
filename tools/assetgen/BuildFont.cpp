// The game's font: the source face renamed to "KillingFont" by RenameFont.py (fontTools), with
// its licence beside it.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "Files.h"
#include "FontSource.h"
#include "Generators.h"

extern char** environ;

namespace assetgen {

namespace {

// Runs a program with arguments, without a shell; true when it exits with 0.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool BuildFont(const std::string& root) {
    const std::string dir = root + "/Assets/Font";
    if (!MakeDirectories(dir)) return false;
    const std::string script = std::string(ASSETGEN_SOURCE_DIR) + "/RenameFont.py";
    return RunProgram({kFontPython, script, kFontSourcePath, kFontSourceCopyright, dir + "/KillingFont.otf",
                       dir + "/KillingFont-OFL.txt"});
}

} // namespace assetgen
