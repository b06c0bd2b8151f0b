// The game's command line: which options there are, what they set, and the usage text.
#pragma once
#include <optional>
#include <string>
#include "Menu/Language.h"
#include "Menu/Quality.h"

// What the command line asks for; anything not given keeps the game's own choice.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool stats = false;                 // frame times per scene, printed at exit
    std::optional<bool> fullscreen;     // the last of --fullscreen and --windowed
    std::optional<QualityLevel> quality;
    std::optional<Language> language;
    std::optional<int> fieldOfView;     // vertical degrees, 50..100
    bool invertY = false;
    bool reducedFlashing = false;
    bool captions = false;
    bool chaseAssist = false;
};

class CommandLine {
public:
    // Reads argv[1..argc). False on an argument that is not an option, or an option's missing
    // or unknown value (Error() names it).
    bool Parse(int argc, const char* const* argv);

    const LaunchOptions& Options() const { return options; }
    const std::string& Error() const { return error; }
    // The usage text, one line per option, ending in a newline.
    static std::string Usage();

private:
    LaunchOptions options;
    std::string error;
};
