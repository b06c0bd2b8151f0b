// The dialogue in two languages: the dialogue files the build makes, how the text box types
// each, the fallback to the built-in Japanese, and choosing the language (menu, system,
// settings file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Menu/Settings.h"
#include "Scene/Remarks.h"
#include "Scene/RemarksFile.h"
#include "kit/Input.h"
#include "kit/Locale.h"
#include "kit/Testing.h"
#include "kit/Text.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kJapaneseFile = "../Assets/Text/Remarks_ja.txt";
constexpr const char* kEnglishFile = "../Assets/Text/Remarks_en.txt";

// The markers of a line as the box reads them: at the start of each step only.
std::string MarkersOf(const char* line, int stepBytes)
{
    std::string markers;
    for (size_t i = 0; i < std::strlen(line);) {
        const char c = line[i];
        const bool marker = c == '/' || c == '|' || c == '^';
        if (marker) markers += c;
        i += marker ? 1 : static_cast<size_t>(stepBytes);
    }
    return markers;
}

// The line's text as it ends up on its row: the line without its markers.
std::string TextOf(const char* line, int stepBytes)
{
    std::string text;
    for (size_t i = 0; i < std::strlen(line);) {
        const char c = line[i];
        if (c == '/' || c == '|' || c == '^') {
            ++i;
            continue;
        }
        text.append(line + i, std::min(static_cast<size_t>(stepBytes), std::strlen(line) - i));
        i += static_cast<size_t>(stepBytes);
    }
    return text;
}

TEST(DialogueFiles, JapaneseIsTheBuiltInBytesAndEnglishHasItsMarkersInTheSamePlaces)
{
    RemarksFile japanese, english;
    ASSERT_EQ(japanese.Load(kJapaneseFile, 2), 0);
    ASSERT_EQ(english.Load(kEnglishFile, 1), 0);
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        const RemarksScript& builtIn = kRemarksScripts[id];
        const RemarksScript& ja = *japanese.Script(id);
        const RemarksScript& en = *english.Script(id);
        ASSERT_EQ(ja.lineCount, builtIn.lineCount) << "script " << id;
        ASSERT_EQ(en.lineCount, builtIn.lineCount) << "script " << id;
        EXPECT_EQ(ja.stepBytes, 2);
        EXPECT_EQ(en.stepBytes, 1);
        for (int i = 0; i < builtIn.lineCount; ++i) {
            SCOPED_TRACE("script " + std::to_string(id) + " line " + std::to_string(i));
            EXPECT_STREQ(ja.lines[i], builtIn.lines[i]);
            EXPECT_EQ(MarkersOf(en.lines[i], 1), MarkersOf(builtIn.lines[i], 2)) << en.lines[i];
        }
    }
}

TEST(DialogueFiles, DamagedFilesAreRefusedWhole)
{
    const std::string four = "[0]\nA\n[1]\nB\n[2]\nC\n[3]\nD\n";
    const struct {
        const char* name;
        std::string bytes;
        int stepBytes;
        bool taken;
    } cases[] = {
        {"four scripts", four, 1, true},
        {"comments first, CRLF, blank lines after a script",
         "# [0] is the room\r\n[0]\r\nA\r\n\r\n[1]\nB\n\n\n[2]\n[Sigh]\n[3]\nD", 1, true},
        {"Shift-JIS in pairs", "[0]\n\x82\xA0/^\n[1]\nB\n[2]\nC\n[3]\nD\n", 2, true},
        {"empty", "", 1, false},
        {"a script missing", "[0]\nA\n[1]\nB\n[3]\nD\n", 1, false},
        {"a script twice", four + "[2]\nE\n", 1, false},
        {"a script past the last", four + "[4]\nE\n", 1, false},
        {"an empty script", "[0]\nA\n[1]\n\n\n[2]\nC\n[3]\nD\n", 1, false},
        {"a line longer than the box stores", four + std::string(256, 'x') + "\n", 1, false},
        {"a 255-byte line", four + std::string(255, 'x') + "\n", 1, true},
        {"UTF-8 in single-byte text", four + "it\xE2\x80\x99s\n", 1, false},
        {"Shift-JIS in single-byte text", four + "\x82\xA0\n", 1, false},
        {"a tab in single-byte text", four + "a\tb\n", 1, false},
        {"a zero byte", four + std::string("a\0b", 3) + "\n", 2, false},
        {"no such step", four, 3, false},
    };
    for (const auto& c : cases) {
        RemarksFile file;
        EXPECT_EQ(file.Parse(c.bytes, c.stepBytes), c.taken ? 0 : -1) << c.name;
        EXPECT_EQ(file.Script(0) != nullptr, c.taken) << c.name;
    }
    RemarksFile file;
    ASSERT_EQ(file.Parse("# [0]\n[0]\nA\n[1]\n[Sigh]\n\n[2]\nC\n[3]\nD\n/^", 1), 0);
    EXPECT_EQ(file.Script(1)->lineCount, 1) << "blank lines at the end are dropped";
    EXPECT_STREQ(file.Script(1)->lines[0], "[Sigh]");
    EXPECT_EQ(file.Script(3)->lineCount, 2);
    EXPECT_EQ(file.Script(4), nullptr);
    EXPECT_EQ(file.Load("../Assets/Text/Remarks_xx.txt", 1), -1);
    EXPECT_EQ(file.Script(0), nullptr) << "a failed load keeps nothing";
}

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    void TearDown() override { kit::ClearInjectedInput(); }

    // Types until the box waits or ends; the frames it took.
    static int TypeUntilStop(Remarks& box)
    {
        int frames = 0;
        while (!box.IsWaiting() && box.alive && frames < 1000) {
            box.Update(0.016f);
            ++frames;
        }
        return frames;
    }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(DialogueTest, EachScriptInEachLanguageTypesItsOwnTextOneCharacterAFrameToItsEnd)
{
    const struct {
        Language language;
        const char* path;
        int stepBytes;
    } languages[] = {{Language::Japanese, kJapaneseFile, 2}, {Language::English, kEnglishFile, 1}};
    for (const auto& l : languages) {
        SetLanguage(l.language);
        RemarksFile file;
        ASSERT_EQ(file.Load(l.path, l.stepBytes), 0) << l.path;
        for (int id = 0; id < kRemarksScriptCount; ++id) {
            SCOPED_TRACE(std::string(l.path) + " script " + std::to_string(id));
            const RemarksScript& script = *file.Script(id);
            // Every script opens with a line of text before its first wait.
            const std::string first = TextOf(script.lines[0], l.stepBytes);
            kit::InjectMouseButtons(0);
            Remarks box(id);
            const int frames = TypeUntilStop(box);
            ASSERT_TRUE(box.IsWaiting());
            EXPECT_EQ(std::string(box.Row(0)), first);
            // One frame a step (a character in English, a pair of bytes in Japanese), and the
            // frame that reads the wait marker.
            EXPECT_EQ(frames, static_cast<int>((first.size() + l.stepBytes - 1) / l.stepBytes) + 1);

            kit::InjectMouseButtons(kit::MOUSE_LEFT);
            int more = 0;
            while (box.alive && more < 5000) {
                box.Update(0.016f);
                ++more;
            }
            EXPECT_FALSE(box.alive) << "did not reach its end";
        }
    }
}

TEST_F(DialogueTest, EnglishLinesEndClearOfTheWaitMark)
{
    RemarksFile english;
    ASSERT_EQ(english.Load(kEnglishFile, 1), 0);
    kit::SetFontFace("MS \x83S\x83V\x83" "b\x83N");   // the box's face and size
    kit::SetFontSize(24);
    const int markLeft = 1536;
    ASSERT_GT(kit::GetTextWidth("Man"), 0);
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        for (int i = 0; i < english.Script(id)->lineCount; ++i) {
            const std::string text = TextOf(english.Script(id)->lines[i], 1);
            // Rows start at x 620 and one pixel further right each; scripts use four.
            EXPECT_LT(620 + 3 + kit::GetTextWidth(text.c_str()), markLeft) << text;
        }
    }
}

TEST(DialogueWrapping, ALongLineWrapsAndAlongScriptScrollsAsJapaneseDoes)
{
    for (int step : {1, 2}) {
        SCOPED_TRACE("bytes a step: " + std::to_string(step));
        // 120 bytes: 100 on the first row, 20 on the next.
        const std::string longLine(120, 'a');
        const char* wide[] = {longLine.c_str(), "^"};
        const RemarksScript wideScript{wide, 2, step};
        Remarks wrapped(wideScript);
        for (int i = 0; i < 120 / step; ++i) wrapped.Update(0.016f);
        EXPECT_EQ(std::string(wrapped.Row(0)), std::string(100, 'a'));
        EXPECT_EQ(std::string(wrapped.Row(1)), std::string(20, 'a'));
        wrapped.Update(0.016f);
        EXPECT_FALSE(wrapped.alive);

        // 25 lines with no clear: the oldest five scroll away.
        std::vector<std::string> texts;
        std::vector<const char*> lines;
        for (int i = 0; i < 25; ++i) texts.push_back(std::string(1, static_cast<char>('A' + i)) + " ");
        for (const std::string& t : texts) lines.push_back(t.c_str());
        lines.push_back("^");
        const RemarksScript longScript{lines.data(), static_cast<int>(lines.size()), step};
        Remarks scrolled(longScript);
        for (int i = 0; i < 25 * 2 / step; ++i) scrolled.Update(0.016f);
        EXPECT_EQ(std::string(scrolled.Row(0)), "F ");
        EXPECT_EQ(std::string(scrolled.Row(19)), "Y ");
        scrolled.Update(0.016f);
        EXPECT_FALSE(scrolled.alive);
    }
}

// Runs the game from a copy of the data whose dialogue files are as each case has them.
class DialogueFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("tavok-dialogue-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Text");
        fs::create_directories(root / "tests");
        previous = fs::current_path();
        for (const char* name : {"Remarks_ja.txt", "Remarks_en.txt"})
            fs::copy_file(previous / ".." / "Assets" / "Text" / name, root / "Assets" / "Text" / name);
        fs::current_path(root / "tests");
    }
    void TearDown() override
    {
        fs::current_path(previous);
        fs::remove_all(root);
    }

    fs::path root, previous;
};

TEST_F(DialogueFallback, AMissingOrDamagedFileGivesTheBuiltInJapaneseWithOneWarning)
{
    const struct {
        const char* file;
        const char* bytes;   // nullptr: removed
        Language language;
    } cases[] = {
        {"Remarks_en.txt", nullptr, Language::English},
        {"Remarks_en.txt", "[0]\nHalf a file", Language::English},
        {"Remarks_ja.txt", nullptr, Language::Japanese},
        {"Remarks_ja.txt", "\x82\xA0\x82", Language::Japanese},
    };
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    const fs::path text = root / "Assets" / "Text";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.bytes ? " damaged" : " missing"));
        const fs::path kept = text / (std::string(c.file) + ".kept");
        fs::copy_file(text / c.file, kept);
        if (c.bytes)
            std::ofstream(text / c.file, std::ios::binary) << c.bytes;
        else
            fs::remove(text / c.file);
        SetLanguage(c.language);
        ::testing::internal::CaptureStderr();
        Remarks box(1);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        for (int i = 0; i < 8; ++i) box.Update(0.016f);
        EXPECT_STREQ(box.Row(0), kRemarksScripts[1].lines[0]);
        fs::rename(kept, text / c.file);
    }
}

// Sets an environment variable (or unsets it) for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        Set(value);
    }
    ~ScopedEnv() { Set(previous ? previous->c_str() : nullptr); }

private:
    void Set(const char* value)
    {
#ifdef _WIN32
        _putenv_s(name, value ? value : "");
#else
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
#endif
    }

    const char* name;
    std::optional<std::string> previous;
};

TEST(DialogueLanguage, FollowsTheSystemAtFirstThenTheMenuAndTheFile)
{
    const struct {
        const char* system;
        Language language;
    } systems[] = {{"ja", Language::Japanese}, {"JA_jp", Language::Japanese},
                   {"ja-JP.UTF-8", Language::Japanese}, {"en", Language::English},
                   {"jam", Language::English}, {"fr", Language::English}, {"", Language::English}};
    for (const auto& s : systems) EXPECT_EQ(LanguageOfSystem(s.system), s.language) << s.system;

    const fs::path folder = fs::temp_directory_path() / ("tavok-language-" + std::to_string(getpid()));
    fs::remove_all(folder);
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.settingsPath = (folder / "settings.ini").string();
#ifdef _WIN32
    // Windows reports the user's own language, whatever the environment says.
    const Language system = LanguageOfSystem(kit::GetPreferredLanguage());
#else
    const ScopedEnv lang("LANG", "ja_JP.UTF-8"), language("LANGUAGE", nullptr);
    const Language system = Language::Japanese;
#endif
    const Language other = system == Language::Japanese ? Language::English : Language::Japanese;
    {
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(GetLanguage(), system) << "a first start speaks the system's";
        ASSERT_NE(game.Menu()->language, nullptr);
        EXPECT_EQ(game.Menu()->language->position, Vec3(800, 600, 0));
        game.TapKey(kit::KEY_ESCAPE);
        game.Click(820, 620);
        EXPECT_EQ(GetLanguage(), other);
        game.Click(820, 620);
        game.Click(820, 620);
        game.TapKey(kit::KEY_ESCAPE);
    }
    {
        GameHarness game(options);   // the system still says its own: the file wins
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(GetLanguage(), other);
    }
    fs::remove_all(folder);
}

} // namespace
