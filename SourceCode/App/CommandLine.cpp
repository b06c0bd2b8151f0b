#include "App/CommandLine.h"
#include <algorithm>

namespace {

// A new option is one more row here and, if it sets something, a field in LaunchOptions.
struct OptionRow {
    const char* name;
    const char* shortName;  // or nullptr
    const char* help;
    void (*apply)(LaunchOptions&);
};

const OptionRow kOptions[] = {
    {"--help", "-h", "show this help and exit", [](LaunchOptions& o) { o.help = true; }},
    {"--version", nullptr, "show the version and exit", [](LaunchOptions& o) { o.version = true; }},
    {"--fullscreen", nullptr, "start in fullscreen", [](LaunchOptions& o) { o.fullscreen = true; }},
    {"--windowed", nullptr, "start in a window", [](LaunchOptions& o) { o.fullscreen = false; }},
    {"--stats", nullptr, "at exit, print frame times for each scene visited",
     [](LaunchOptions& o) { o.stats = true; }},
};

const OptionRow* FindOption(const std::string& argument)
{
    for (const OptionRow& row : kOptions) {
        if (argument == row.name || (row.shortName && argument == row.shortName)) return &row;
    }
    return nullptr;
}

} // namespace

bool CommandLine::Parse(int argc, const char* const* argv)
{
    options = LaunchOptions{};
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        const OptionRow* row = FindOption(argument);
        if (!row) {
            error = "unknown option: " + argument;
            return false;
        }
        row->apply(options);
    }
    return true;
}

std::string CommandLine::Usage()
{
    std::string text = "Usage: tavok [options]\n\nOptions:\n";
    for (const OptionRow& row : kOptions) {
        std::string names = row.shortName ? std::string(row.shortName) + ", " + row.name
                                          : std::string("    ") + row.name;
        names.resize(std::max<size_t>(names.size() + 2, 18), ' ');
        text += "  " + names + row.help + "\n";
    }
    return text;
}
