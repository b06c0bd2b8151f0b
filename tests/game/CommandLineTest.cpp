// The command line: which arguments are options, what each sets, and the usage that lists them.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include "App/CommandLine.h"

namespace {

// Checks CommandLine mostly through tables: a row's arguments are laid out as main would receive
// them and parsed with a new object, then the return value, the error text and, after a successful
// parse, the options are compared. A shared helper does the first two comparisons for the later
// tables, and its result tells the caller whether the options are worth comparing. The last two
// tests parse twice with one object and hold the usage text against what the parser accepts.
struct Case {
    std::vector<const char*> args;  // after the program name
    bool ok;
    // Compared only when ok is true, so the values in a failing row have no effect.
    bool help, version, stats;
    // Three states: empty when neither window option was given, true for --fullscreen, false for
    // --windowed.
    std::optional<bool> fullscreen;
    std::string error;
};

TEST(CommandLine, ReadsEachOptionAndRejectsAnythingElse)
{
    // Names must match exactly: "--help=1" is refused, not read as --help, and a lone dash, an
    // empty argument and a file name are errors that quote the argument.
    const Case cases[] = {
        {{}, true, false, false, false, std::nullopt, ""},
        {{"--help"}, true, true, false, false, std::nullopt, ""},
        {{"-h"}, true, true, false, false, std::nullopt, ""},
        {{"--version"}, true, false, true, false, std::nullopt, ""},
        {{"--stats", "--fullscreen"}, true, false, false, true, true, ""},
        {{"--windowed"}, true, false, false, false, false, ""},
        // The last of the two window options wins.
        {{"--windowed", "--fullscreen"}, true, false, false, false, true, ""},
        {{"--fullscreen", "--windowed"}, true, false, false, false, false, ""},
        {{"--stats", "--bogus"}, false, false, false, true, std::nullopt,
         "unknown option: --bogus"},
        {{"game.sav"}, false, false, false, false, std::nullopt, "unknown option: game.sav"},
        {{"--help=1"}, false, false, false, false, std::nullopt, "unknown option: --help=1"},
        {{"-"}, false, false, false, false, std::nullopt, "unknown option: -"},
        {{""}, false, false, false, false, std::nullopt, "unknown option: "},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"tavok"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CommandLine line;
        const std::string name = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(line.Parse(static_cast<int>(argv.size()), argv.data()), c.ok) << name;
        EXPECT_EQ(line.Error(), c.error) << name;
        if (!c.ok) continue;
        EXPECT_EQ(line.Options().help, c.help) << name;
        EXPECT_EQ(line.Options().version, c.version) << name;
        EXPECT_EQ(line.Options().stats, c.stats) << name;
        EXPECT_EQ(line.Options().fullscreen, c.fullscreen) << name;
    }
}

// Parses the program name and `args`: true when it succeeds, which it must when no `error` is
// expected; a failure must name `error`.
bool ParsesAsExpected(CommandLine& line, const std::vector<const char*>& args,
                      const std::string& error)
{
    // args must not be empty, since the failure messages below take its last element.
    std::vector<const char*> argv{"tavok"};
    argv.insert(argv.end(), args.begin(), args.end());
    const bool ok = line.Parse(static_cast<int>(argv.size()), argv.data());
    // An empty error stands for expected success, so one string decides both the result and the
    // message to compare.
    EXPECT_EQ(ok, error.empty()) << args.back();
    EXPECT_EQ(line.Error(), error) << args.back();
    return ok;
}

TEST(CommandLine, QualityAndLanguageTakeOneOfTheirValues)
{
    struct ValueCase {
        std::vector<const char*> args;
        // Empty means the option was not given, which differs from an explicit auto: that gives
        // QualityLevel::Auto.
        std::optional<QualityLevel> quality;
        std::optional<Language> language;
        std::string error;
    };
    // High and EN are accepted just as low and en are, but english is refused. A repeated option
    // keeps its last value. The argument after an option is taken as its value even if it looks
    // like an option itself: in "--quality --stats" the bad value is --stats.
    const ValueCase cases[] = {
        {{"--quality", "low"}, QualityLevel::Low, std::nullopt, ""},
        {{"--quality", "High", "--stats"}, QualityLevel::High, std::nullopt, ""},
        {{"--quality", "medium", "--quality", "auto"}, QualityLevel::Auto, std::nullopt, ""},
        {{"--quality"}, std::nullopt, std::nullopt, "--quality needs a value: low|medium|high|auto"},
        {{"--quality", "ultra"}, std::nullopt, std::nullopt, "bad value for --quality: ultra"},
        {{"--quality", "--stats"}, std::nullopt, std::nullopt, "bad value for --quality: --stats"},
        {{"--language", "ja"}, std::nullopt, Language::Japanese, ""},
        {{"--language", "EN", "--quality", "low"}, QualityLevel::Low, Language::English, ""},
        {{"--language", "en", "--language", "ja"}, std::nullopt, Language::Japanese, ""},
        {{"--language"}, std::nullopt, std::nullopt, "--language needs a value: ja|en"},
        {{"--language", "fr"}, std::nullopt, std::nullopt, "bad value for --language: fr"},
        {{"--language", "english"}, std::nullopt, std::nullopt, "bad value for --language: english"},
    };
    for (const ValueCase& c : cases) {
        CommandLine line;
        if (ParsesAsExpected(line, c.args, c.error)) {
            EXPECT_EQ(line.Options().quality, c.quality) << c.args.back();
            EXPECT_EQ(line.Options().language, c.language) << c.args.back();
        }
    }
}

TEST(CommandLine, FieldOfViewTakesWholeDegreesWithinTheSliderAndTheComfortFlagsAreFlags)
{
    struct ViewCase {
        std::vector<const char*> args;
        std::optional<int> fieldOfView;
        bool invertY, reducedFlashing;
        std::string error;
    };
    // Both ends count: 50 and 100 pass, 49 and 101 fail. A fraction is refused, not rounded; -60
    // is read as a value, not as an unknown option; and 99999999999, too large for a 32-bit int,
    // has to give the same error as a number just out of range.
    const ViewCase cases[] = {
        {{"--fov", "90"}, 90, false, false, ""},
        {{"--fov", "50", "--invert-y"}, 50, true, false, ""},
        {{"--reduced-flashing", "--fov", "100"}, 100, false, true, ""},
        {{"--fov", "49"}, std::nullopt, false, false, "bad value for --fov: 49"},
        {{"--fov", "101"}, std::nullopt, false, false, "bad value for --fov: 101"},
        {{"--fov", "75.5"}, std::nullopt, false, false, "bad value for --fov: 75.5"},
        {{"--fov", "-60"}, std::nullopt, false, false, "bad value for --fov: -60"},
        {{"--fov", "99999999999"}, std::nullopt, false, false, "bad value for --fov: 99999999999"},
        {{"--fov"}, std::nullopt, false, false, "--fov needs a value: 50..100"},
    };
    for (const ViewCase& c : cases) {
        CommandLine line;
        if (ParsesAsExpected(line, c.args, c.error)) {
            EXPECT_EQ(line.Options().fieldOfView, c.fieldOfView) << c.args.back();
            EXPECT_EQ(line.Options().invertY, c.invertY) << c.args.back();
            EXPECT_EQ(line.Options().reducedFlashing, c.reducedFlashing) << c.args.back();
        }
    }
}

TEST(CommandLine, CaptionsAndTheChaseAssistAreFlagsOfTheirOwn)
{
    // The first two rows check that neither flag sets the other, the last that they combine.
    for (const auto& [args, captions, chaseAssist] :
         {std::tuple{std::vector<const char*>{"--captions"}, true, false},
          std::tuple{std::vector<const char*>{"--chase-assist"}, false, true},
          std::tuple{std::vector<const char*>{"--chase-assist", "--captions"}, true, true}}) {
        CommandLine line;
        if (ParsesAsExpected(line, args, "")) {
            EXPECT_EQ(line.Options().captions, captions) << args.back();
            EXPECT_EQ(line.Options().chaseAssist, chaseAssist) << args.back();
        }
    }
}

TEST(CommandLine, ParsingAgainStartsFresh)
{
    CommandLine line;
    // --stats comes before the argument that fails, so this parse can leave both an error and a
    // set option behind for the next one to clear.
    const char* first[] = {"tavok", "--stats", "--nope"};
    EXPECT_FALSE(line.Parse(3, first));
    const char* second[] = {"tavok", "--fullscreen"};
    EXPECT_TRUE(line.Parse(2, second));
    EXPECT_EQ(line.Error(), "");
    EXPECT_FALSE(line.Options().stats);
    EXPECT_EQ(line.Options().fullscreen, true);
}

TEST(CommandLine, UsageListsEveryOptionItAccepts)
{
    const std::string usage = CommandLine::Usage();
    EXPECT_EQ(usage.rfind("Usage: tavok [options]\n", 0), 0u);
    EXPECT_EQ(usage.back(), '\n');
    // These work alone. --quality, --language and --fov are left out because they need a value, so
    // the parse below would refuse them.
    for (const char* option :
         {"--help", "-h", "--version", "--fullscreen", "--windowed", "--stats", "--invert-y",
          "--reduced-flashing", "--captions", "--chase-assist"}) {
        // The leading space keeps a match from starting inside a longer word: "-h" also occurs
        // within "--help", but " -h" does not.
        EXPECT_NE(usage.find(" " + std::string(option)), std::string::npos) << option;
        CommandLine line;
        const char* argv[] = {"tavok", option};
        EXPECT_TRUE(line.Parse(2, argv)) << option;
    }
}

} // namespace
