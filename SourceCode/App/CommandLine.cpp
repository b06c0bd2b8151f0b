/*
 * Drives both parsing and the usage text from one table, so a row added there is accepted and
 * listed alike. Parse finds the row for an argument, takes the next argument when the row names a
 * value, and hands it to the row's apply function, which writes into LaunchOptions. Parsing stops
 * at the first error and leaves its text in Error(), while options read before it stay set, so the
 * options are meant to be used only after Parse returns true.
 */
#include "App/CommandLine.h"
#include <algorithm>

namespace {

// A new option is one more row here and, if it sets something, a field in LaunchOptions.
struct OptionRow {
    const char* name;
    const char* shortName;  // or nullptr
    // This text also appears in the usage line and in the error for a missing value.
    const char* valueName;  // the option takes the next argument as its value; or nullptr
    const char* help;
    // False when the value is not one the option takes.
    bool (*apply)(LaunchOptions&, const std::string& value);
};

// A flag: sets one field of the options to one value.
template <auto Field, auto Value> bool Set(LaunchOptions& options, const std::string&)
{
    // The field and value are template arguments, so each flag gets a plain function that fits
    // OptionRow::apply. The value string is ignored; it is empty for a flag.
    options.*Field = Value;
    return true;
}

// Whole degrees within the field of view's slider; nothing for any other text.
std::optional<int> ParseDegrees(const std::string& text)
{
    // The length limit comes before the conversion, so std::stoi sees at most 999 and cannot
    // overflow or throw. Signs, spaces and decimals are refused, while "060" passes as 60.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int degrees = std::stoi(text);
    if (degrees < 50 || degrees > 100) return std::nullopt;
    return degrees;
}

const OptionRow kOptions[] = {
    {"--help", "-h", nullptr, "show this help and exit", Set<&LaunchOptions::help, true>},
    {"--version", nullptr, nullptr, "show the version and exit",
     Set<&LaunchOptions::version, true>},
    {"--fullscreen", nullptr, nullptr, "start in fullscreen",
     Set<&LaunchOptions::fullscreen, true>},
    {"--windowed", nullptr, nullptr, "start in a window", Set<&LaunchOptions::fullscreen, false>},
    {"--stats", nullptr, nullptr, "at exit, print frame times for each scene visited",
     Set<&LaunchOptions::stats, true>},
    {"--quality", nullptr, "low|medium|high|auto", "the picture's quality level (auto by default)",
     [](LaunchOptions& o, const std::string& value) {
         o.quality = ParseQuality(value);
         return o.quality.has_value();
     }},
    {"--language", nullptr, "ja|en", "the dialogue's language (the system's at first, then the last chosen)",
     [](LaunchOptions& o, const std::string& value) {
         o.language = ParseLanguage(value);
         return o.language.has_value();
     }},
    {"--fov", nullptr, "50..100", "the vertical field of view in degrees (60 by default)",
     [](LaunchOptions& o, const std::string& value) {
         o.fieldOfView = ParseDegrees(value);
         return o.fieldOfView.has_value();
     }},
    {"--invert-y", nullptr, nullptr, "moving the mouse up looks down",
     Set<&LaunchOptions::invertY, true>},
    {"--reduced-flashing", nullptr, nullptr, "flickering lamps change at most three times a second",
     Set<&LaunchOptions::reducedFlashing, true>},
    {"--captions", nullptr, nullptr, "show a caption for each sound of the story that matters",
     Set<&LaunchOptions::captions, true>},
    {"--chase-assist", nullptr, nullptr, "the chasing ghost moves at three quarters of its speed",
     Set<&LaunchOptions::chaseAssist, true>},
};

const OptionRow* FindOption(const std::string& argument)
{
    for (const OptionRow& row : kOptions) {
        // The null check must come first, because comparing a std::string with a null pointer is
        // undefined.
        if (argument == row.name || (row.shortName && argument == row.shortName)) return &row;
    }
    return nullptr;
}

} // namespace

bool CommandLine::Parse(int argc, const char* const* argv)
{
    // Starting from fresh options and no error lets the same object parse again without leftovers.
    options = LaunchOptions{};
    error.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        const OptionRow* row = FindOption(argument);
        if (!row) {
            error = "unknown option: " + argument;
            return false;
        }
        std::string value;
        if (row->valueName) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(row->name) + " needs a value: " + row->valueName;
                return false;
            }
            // The next argument is the value even when it looks like an option: "--fov --stats"
            // fails with "bad value for --fov: --stats". The increment keeps the loop from reading
            // it again as an option.
            value = argv[++i];
        }
        if (!row->apply(options, value)) {
            error = "bad value for " + std::string(row->name) + ": " + value;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage()
{
    std::string text = "Usage: tavok [options]\n\nOptions:\n";
    for (const OptionRow& row : kOptions) {
        std::string names = row.shortName ? std::string(row.shortName) + ", " + row.name
                                          : std::string("    ") + row.name;
        if (row.valueName) names += std::string(" ") + row.valueName;
        // Pads the names to 18 columns, or by two spaces when they are longer: "    --stats" grows
        // from 11 to 18, while the --quality entry of 34 becomes 36 and its help starts further
        // right.
        names.resize(std::max<size_t>(names.size() + 2, 18), ' ');
        text += "  " + names + row.help + "\n";
    }
    return text;
}
