// The dialogue in two languages: the dialogue files the build makes, how the text box types
// each, the fallback to the built-in Japanese, and choosing the language (menu, system,
// settings file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Menu/Settings.h"
#include "Scene/Remarks.h"
#include "Scene/RemarksFile.h"
#include "game/TextBoxSteps.h"
#include "kit/Input.h"
#include "kit/Locale.h"
#include "kit/Testing.h"
#include "kit/Text.h"
#include "support/GameHarness.h"
#include "support/Playthrough.h"
#include "support/ScopedEnv.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Checks the dialogue text from its files to the rows of the text box. The first tests load or
// parse files straight into a RemarksFile and compare them with the built-in kRemarksScripts. The
// next ones set the language and text size in Settings, build a Remarks box and step it frame by
// frame, reading its rows against what TextOf, WordsOf or a model of the typing predicts. The last
// ones swap files on disk under a running game, and restart the game on one settings file.
// Settings and injected input are shared state, so each is set before the box that depends on it.
constexpr const char* kJapaneseFile = "../Assets/Text/Remarks_ja.txt";
constexpr const char* kEnglishFile = "../Assets/Text/Remarks_en.txt";

// Each language's dialogue file and the bytes its text types a frame.
struct LanguageFile {
    Language language;
    const char* path;
    // Also the width of one step when a line is scanned for markers, so MarkersOf, TextOf and
    // RemarksFile must be given the same value for a file.
    int stepBytes;
};
constexpr LanguageFile kLanguageFiles[] = {{Language::Japanese, kJapaneseFile, 2},
                                           {Language::English, kEnglishFile, 1}};

// The markers of a line as the box reads them: at the start of each step only.
std::string MarkersOf(const char* line, int stepBytes)
{
    std::string markers;
    // Walking in whole steps matters for Japanese: the second byte of a Shift-JIS pair can have
    // the value of '|' or '^' and must not count as a marker. With a step of 2, "\x82\xA0/^" is
    // read at offsets 0, 2 and 3 and gives "/^".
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
        if (c == '^') break;   // the end: nothing after it is typed
        if (c == '/' || c == '|') {
            ++i;
            continue;
        }
        // The min keeps a step of 2 from copying the terminating zero into the text when a single
        // byte is left at the end of the line.
        text.append(line + i, std::min(static_cast<size_t>(stepBytes), std::strlen(line) - i));
        i += static_cast<size_t>(stepBytes);
    }
    return text;
}

TEST(DialogueFiles, JapaneseIsTheBuiltInBytesAndEnglishHasItsMarkersInTheSamePlaces)
{
    RemarksFile japanese, english;
    // Script() is dereferenced without a check below, which is sound only after a load that
    // returned 0.
    ASSERT_EQ(japanese.Load(kJapaneseFile, 2), 0);
    ASSERT_EQ(english.Load(kEnglishFile, 1), 0);
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        const RemarksScript& builtIn = kRemarksScripts[id];
        const RemarksScript& ja = *japanese.Script(id);
        const RemarksScript& en = *english.Script(id);
        // Fatal on purpose: the inner loop counts by the built-in script and indexes all three
        // line arrays, so a shorter script must stop the test here.
        ASSERT_EQ(ja.lineCount, builtIn.lineCount) << "script " << id;
        ASSERT_EQ(en.lineCount, builtIn.lineCount) << "script " << id;
        EXPECT_EQ(ja.stepBytes, 2);
        EXPECT_EQ(en.stepBytes, 1);
        for (int i = 0; i < builtIn.lineCount; ++i) {
            SCOPED_TRACE("script " + std::to_string(id) + " line " + std::to_string(i));
            EXPECT_STREQ(ja.lines[i], builtIn.lines[i]);
            // Only the sequence of markers is compared, line by line. The text between them may
            // differ in length, and each side is scanned with its own step.
            EXPECT_EQ(MarkersOf(en.lines[i], 1), MarkersOf(builtIn.lines[i], 2)) << en.lines[i];
        }
    }
}

TEST(DialogueFiles, DamagedFilesAreRefusedWhole)
{
    // Ends inside script 3 with a line break, so whatever a case appends becomes further lines of
    // that script, unless it is a header of its own.
    const std::string four = "[0]\nA\n[1]\nB\n[2]\nC\n[3]\nD\n";
    const struct {
        const char* name;
        // A std::string and not a C string, because one case carries a zero byte in its middle.
        std::string bytes;
        int stepBytes;
        // True expects Parse to return 0 and the scripts to be there; false expects -1 and no
        // script at all, not even the good ones before the damage.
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
        // A new object for each case, so scripts parsed by an earlier case cannot satisfy the
        // check on Script(0).
        RemarksFile file;
        EXPECT_EQ(file.Parse(c.bytes, c.stepBytes), c.taken ? 0 : -1) << c.name;
        EXPECT_EQ(file.Script(0) != nullptr, c.taken) << c.name;
    }
    RemarksFile file;
    // Three edges in one text: "# [0]" before the first header is not taken as a header, "[Sigh]"
    // is a line although it is in brackets, and the last line "/^" counts without a line break
    // after it, which makes script 3 two lines long.
    ASSERT_EQ(file.Parse("# [0]\n[0]\nA\n[1]\n[Sigh]\n\n[2]\nC\n[3]\nD\n/^", 1), 0);
    EXPECT_EQ(file.Script(1)->lineCount, 1) << "blank lines at the end are dropped";
    EXPECT_STREQ(file.Script(1)->lines[0], "[Sigh]");
    EXPECT_EQ(file.Script(3)->lineCount, 2);
    EXPECT_EQ(file.Script(4), nullptr);
    // Uses the object that still holds the four scripts parsed above, so the next check shows that
    // a failed load drops them.
    EXPECT_EQ(file.Load("../Assets/Text/Remarks_xx.txt", 1), -1);
    EXPECT_EQ(file.Script(0), nullptr) << "a failed load keeps nothing";
}

class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    // Injected input outlives the box it was meant for; without this a button held by one test
    // would still be down in the next.
    void TearDown() override { kit::ClearInjectedInput(); }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(DialogueTest, EachScriptInEachLanguageTypesItsOwnTextOneCharacterAFrameToItsEnd)
{
    for (const LanguageFile& l : kLanguageFiles) {
        // The box is given only a script id, so the language has to be set before it is
        // constructed.
        Settings::Get()->language = l.language;
        RemarksFile file;
        ASSERT_EQ(file.Load(l.path, l.stepBytes), 0) << l.path;
        for (int id = 0; id < kRemarksScriptCount; ++id) {
            SCOPED_TRACE(std::string(l.path) + " script " + std::to_string(id));
            const RemarksScript& script = *file.Script(id);
            // Every script opens with a line of text before its first wait.
            const std::string first = TextOf(script.lines[0], l.stepBytes);
            // With the button up, the box stays at its first wait, which is where the row and the
            // frame count are checked.
            kit::InjectMouseButtons(0);
            Remarks box(id);
            const int frames = textbox::TypeUntilStop(box);
            ASSERT_TRUE(box.IsWaiting());
            EXPECT_EQ(std::string(box.Row(0)), first);
            // One frame a step (a character in English, a pair of bytes in Japanese), and the
            // frame that reads the wait marker.
            EXPECT_EQ(frames, static_cast<int>((first.size() + l.stepBytes - 1) / l.stepBytes) + 1);

            textbox::RunToEndHeld(box);
            EXPECT_FALSE(box.alive) << "did not reach its end";
        }
    }
}

TEST_F(DialogueTest, EnglishLinesEndClearOfTheWaitMark)
{
    RemarksFile english;
    ASSERT_EQ(english.Load(kEnglishFile, 1), 0);
    // Just the end marker: this box is never updated and serves only for its font size and the
    // position of its wait mark.
    const char* none[] = {"^"};
    const RemarksScript empty{none, 1};
    const Remarks box(empty);   // at the size the settings start with
    // Widths are measured with the font currently set, so face and size must be in place before
    // the first GetTextWidth. The literal is split before "b" because b is a hex digit and would
    // otherwise be read as part of the \x83 escape.
    kit::SetFontFace("MS \x83S\x83V\x83" "b\x83N");   // the box's face and size
    kit::SetFontSize(box.GetFontSize());
    // If the font gave no widths, every line would measure 0 and the comparisons below would pass
    // without testing anything.
    ASSERT_GT(kit::GetTextWidth("Man"), 0);
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        for (int i = 0; i < english.Script(id)->lineCount; ++i) {
            const std::string text = TextOf(english.Script(id)->lines[i], 1);
            // Each row starts one pixel further right than the one above; scripts use four.
            EXPECT_LT(Remarks::kTextLeft + 3 + kit::GetTextWidth(text.c_str()), box.GetWaitMarkX())
                << text;
        }
    }
}

// A script typed to its end with the button held (each wait lasts a frame), as the reader
// sees it: every frame checked against the box's geometry, and the pages as they stood when
// each was cleared.
class PageReader {
public:
    explicit PageReader(Remarks& box)
        : box(box),
          // Rows are drawn one font size apart from the first row down to the screen's bottom.
          shownRows((Remarks::kScreenBottom - Remarks::kFirstRowY) / box.GetFontSize()),
          rowBytes(static_cast<size_t>(100 * 100 / box.GetTextPercent()))
    {
    }

    // Returns the pages by value, so the result outlives a reader that is only a temporary. Meant
    // to be called once per box, since it runs the box to its end.
    std::vector<std::vector<std::string>> ReadToEnd()
    {
        kit::InjectMouseButtons(kit::MOUSE_LEFT);
        std::vector<std::string> page;
        // Starts true because nothing has been typed yet: if the first frame leaves all rows
        // blank, they still differ from the empty vector in page and go through the cleared
        // branch, adding a page without rows, which does no harm.
        bool pressedSinceText = true;
        // The limit turns a box that never ends into a failed check on alive below instead of a
        // hang.
        for (int frame = 0; box.alive && frame < 20000; ++frame) {
            box.Update(0.016f);
            // Must come before the comparison of rows: a frame spent waiting changes no row, so
            // the loop would skip it and the wait would go unnoticed.
            if (box.IsWaiting()) pressedSinceText = true;
            const std::vector<std::string> rows = Rows();
            if (rows == page) continue;
            // Rows that changed and are now all blank mean a page was just cleared, and page still
            // holds it as it stood the frame before. This relies on the clear having a frame to
            // itself; if text were typed in the same frame, the old page would not be recorded.
            if (Blank(rows)) {
                EXPECT_TRUE(pressedSinceText) << "a page was cleared before the reader pressed on";
                pages.push_back(page);
            } else {
                pressedSinceText = false;
            }
            page = rows;
        }
        kit::InjectMouseButtons(0);
        EXPECT_FALSE(box.alive) << "did not reach its end";
        EXPECT_EQ(outside, "") << "a row outside the band";
        // The last page need not be followed by a clear, so the loop may not have stored it.
        if (!Blank(page)) pages.push_back(page);
        return pages;
    }

private:
    // Besides copying the rows it checks them, so geometry is tested on every frame and not just
    // on finished pages. Only the first offending row is kept, and ReadToEnd reports it once.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int r = 0; r < Remarks::kRows; ++r) {
            rows.emplace_back(box.Row(r));
            const bool below = r >= shownRows && !rows.back().empty();
            if ((below || rows.back().size() > rowBytes) && outside.empty())
                outside = "row " + std::to_string(r) + ": " + rows.back();
        }
        return rows;
    }
    // True for an empty vector as well, which is how page looks before the first frame.
    static bool Blank(const std::vector<std::string>& rows)
    {
        return std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r.empty(); });
    }

    Remarks& box;
    // Rows from this index on would be drawn below the screen, so they must stay empty.
    const int shownRows;
    // A row holds 100 bytes at 100 % and proportionally fewer for larger text, rounded down: 80 at
    // 125 % and 66 at 150 %.
    const size_t rowBytes;
    std::vector<std::vector<std::string>> pages;
    std::string outside;   // the first row seen below the screen or wider than the band
};

std::vector<std::string> WordsOf(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further space find returns npos, and the min turns that into the end of the
        // text, so the last word is kept. Runs of spaces give no empty words: "a  b" yields "a"
        // and "b".
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Whole Shift-JIS characters only: every lead byte has its trail on the same row.
bool WholeCharacters(const std::string& row)
{
    size_t i = 0;
    while (i < row.size()) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the range checks
        // for lead bytes.
        const auto b = static_cast<unsigned char>(row[i]);
        i += (b >= 0x81 && b <= 0x9F) || b >= 0xE0 ? 2 : 1;
    }
    // A lead byte at the very end carries i one past the size: "\x82\xA0" ends at 2 of 2 and is
    // whole, "\x82" ends at 2 of 1 and is not.
    return i == row.size();
}

TEST_F(DialogueTest, EveryPageFitsTheBoxAtEveryTextSizeAndEnglishRowsBreakBetweenWords)
{
    for (const LanguageFile& l : kLanguageFiles) {
        Settings::Get()->language = l.language;
        RemarksFile file;
        ASSERT_EQ(file.Load(l.path, l.stepBytes), 0) << l.path;
        for (int percent : {100, 125, 150}) {
            // Set before the box is built, like the language; PageReader then takes its limits
            // from the box itself.
            Settings::Get()->textSize = percent;
            for (int id = 0; id < kRemarksScriptCount; ++id) {
                SCOPED_TRACE(std::string(l.path) + " at " + std::to_string(percent) + " %, script " +
                             std::to_string(id));
                const RemarksScript& script = *file.Script(id);
                Remarks box(id);
                const auto pages = PageReader(box).ReadToEnd();
                // Nothing cut: the rows of all pages hold the script's text, in order.
                std::string text, typed;
                std::vector<std::string> words, typedWords;
                for (int i = 0; i < script.lineCount; ++i) {
                    text += TextOf(script.lines[i], l.stepBytes);
                    // Split line by line, because a line's end separates words even where no space
                    // is written there.
                    for (const std::string& w : WordsOf(TextOf(script.lines[i], l.stepBytes)))
                        words.push_back(w);
                }
                for (const auto& page : pages) {
                    for (const std::string& row : page) {
                        typed += row;
                        for (const std::string& w : WordsOf(row)) typedWords.push_back(w);
                        if (l.stepBytes == 2) {
                            EXPECT_TRUE(WholeCharacters(row)) << "a character split at " << row;
                        } else if (!row.empty()) {
                            EXPECT_NE(row.front(), ' ') << "a row starts with a space: " << row;
                        }
                    }
                }
                // Japanese can be compared byte for byte. In English the space at a row break is
                // not typed, so "big door" broken into two rows would join up as "bigdoor"; the
                // word lists match all the same, and still show a word cut in two.
                if (l.stepBytes == 2)
                    EXPECT_EQ(typed, text);
                else
                    EXPECT_EQ(typedWords, words) << "a word split across rows, or words lost";
            }
        }
    }
}

// The text as the original box typed it, one step a frame with the button held: a line
// starts a new row, a pair of bytes or a marker a frame; no Japanese line fills a row at 100 %.
class TypingAsBefore {
public:
    explicit TypingAsBefore(const RemarksScript& script) : rows(Remarks::kRows), script(script) {}

    // Does one frame's work: end a wait, read one marker, or type one pair. "\x82\xA0/^" takes
    // four steps: the pair, the wait marker, the end of the wait, the end marker.
    void Step()
    {
        if (finished) return;
        // The held button ends the wait on the next frame, and that frame reads nothing else.
        if (waiting) {
            waiting = false;
            return;
        }
        const unsigned char c = ByteAt(line, pos);
        if (c == '/') {
            waiting = true;
            ++pos;
        } else if (c == '^') {
            finished = true;
        } else if (c == '|') {
            for (auto& r : rows) r.clear();
            row = 0;
            ++pos;
        } else {
            // Types nothing when a marker was the last byte of the line: that step finds 0 at once
            // and only moves on to the next line.
            for (int i = 0; i < 2 && ByteAt(line, pos + i) != 0; ++i)
                rows[row] += static_cast<char>(ByteAt(line, pos + i));
            pos += 2;
            // Looked up right after typing, so a line that ends in text moves on within the same
            // frame.
            if (ByteAt(line, pos) == 0) {
                ++row;
                ++line;
                pos = 0;
            }
        }
    }

    bool waiting = false;
    bool finished = false;
    std::vector<std::string> rows;

private:
    unsigned char ByteAt(int l, int i) const
    {
        // Past the last line the script reads as ended, so the model finishes even without a '^'
        // in the text.
        if (l >= script.lineCount) return '^';
        const std::string text = script.lines[l];
        // pos can run beyond the end of a line, since Step adds 2 whatever is left; the size check
        // makes all such positions read as 0.
        return i < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[i]) : 0;
    }

    const RemarksScript& script;
    int line = 0, pos = 0, row = 0;
};

TEST_F(DialogueTest, JapaneseAtFullSizeTypesFrameByFrameAsItAlwaysHas)
{
    Settings::Get()->language = Language::Japanese;
    Settings::Get()->textSize = 100;
    kit::InjectMouseButtons(kit::MOUSE_LEFT);
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        SCOPED_TRACE("script " + std::to_string(id));
        Remarks box(id);
        // The model reads the built-in table while the box runs with the file's language chosen,
        // so equal frames also tie the box's text to the built-in bytes.
        TypingAsBefore before(kRemarksScripts[id]);
        for (int frame = 0; box.alive && frame < 5000; ++frame) {
            box.Update(0.016f);
            // Exactly one step for each update, before anything is compared; one more or less
            // would shift all later frames.
            before.Step();
            ASSERT_EQ(box.IsWaiting(), before.waiting) << "frame " << frame;
            for (int r = 0; r < Remarks::kRows; ++r)
                ASSERT_EQ(std::string(box.Row(r)), before.rows[r]) << "frame " << frame << ", row " << r;
        }
        EXPECT_TRUE(before.finished);
        EXPECT_FALSE(box.alive);
    }
}

// Runs the game from a copy of the data whose dialogue files are as each case has them.
class DialogueFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(root / "Assets" / "Text");
        fs::create_directories(root / "tests");
        // Remembered before the folder changes: the copies below are found from it and TearDown
        // returns to it.
        previous = fs::current_path();
        for (const char* name : {"Remarks_ja.txt", "Remarks_en.txt"})
            fs::copy_file(previous / ".." / "Assets" / "Text" / name, root / "Assets" / "Text" / name);
        // The game looks for its text in ../Assets/Text, so standing in the scratch "tests" folder
        // makes it read the copies, which the cases can damage freely.
        fs::current_path(root / "tests");
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time scratch goes away.
    void TearDown() override { fs::current_path(previous); }

    const ScratchFolder scratch{"tavok-dialogue"};
    // Refers into scratch, which therefore has to be declared first.
    const fs::path& root = scratch.path;
    fs::path previous;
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
        // The intact file is set aside for each case and renamed back at its end, so only one file
        // is bad at a time.
        const fs::path kept = text / (std::string(c.file) + ".kept");
        fs::copy_file(text / c.file, kept);
        if (c.bytes)
            std::ofstream(text / c.file, std::ios::binary) << c.bytes;
        else
            fs::remove(text / c.file);
        Settings::Get()->language = c.language;
        ::testing::internal::CaptureStderr();
        // The file is read while the box is constructed, so capturing around this line alone
        // catches the warning and no other output.
        Remarks box(1);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        // Eight frames at two bytes each type up to 16 bytes, enough for the first line of script
        // 1, which is compared whole.
        for (int i = 0; i < 8; ++i) box.Update(0.016f);
        EXPECT_STREQ(box.Row(0), kRemarksScripts[1].lines[0]);
        fs::rename(kept, text / c.file);
    }
}

TEST(DialogueLanguage, FollowsTheSystemAtFirstThenTheMenuAndTheFile)
{
    // Case and whatever follows a separator do not matter, but the language code must be exactly
    // "ja": "jam" begins the same way and still gives English.
    const struct {
        const char* system;
        Language language;
    } systems[] = {{"ja", Language::Japanese}, {"JA_jp", Language::Japanese},
                   {"ja-JP.UTF-8", Language::Japanese}, {"en", Language::English},
                   {"jam", Language::English}, {"fr", Language::English}, {"", Language::English}};
    for (const auto& s : systems) EXPECT_EQ(LanguageOfSystem(s.system), s.language) << s.system;

    const ScratchFolder folder("tavok-language");
    HarnessOptions options = HarnessOptions::EmptyWorld();
    // Both games below get this path in a new folder: the first finds no settings there, the
    // second finds what the first left.
    options.settingsPath = (folder.path / "settings.ini").string();
#ifdef _WIN32
    // Windows reports the user's own language, whatever the environment says.
    const Language system = LanguageOfSystem(kit::GetPreferredLanguage());
#else
    const ScopedEnv lang("LANG", "ja_JP.UTF-8"), language("LANGUAGE", nullptr);
    const Language system = Language::Japanese;
#endif
    // The test picks the language the system did not ask for, so it proves the same on a machine
    // of either language.
    const Language other = system == Language::Japanese ? Language::English : Language::Japanese;
    {
        // The block ends the first game before the second one starts on the same settings file.
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(Settings::Get()->language, system) << "a first start speaks the system's";
        ASSERT_NE(game.Menu()->language, nullptr);
        game.TapKey(kit::KEY_ESCAPE);
        ClickEntry(game, "Language");
        EXPECT_EQ(Settings::Get()->language, other);
        // Each click switches to the other language, so two more go back to the system's and then
        // to the other again, leaving a choice that the system alone would not give.
        ClickEntry(game, "Language");
        ClickEntry(game, "Language");
        game.TapKey(kit::KEY_ESCAPE);
    }
    {
        GameHarness game(options);   // the system still says its own: the file wins
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(Settings::Get()->language, other);
    }
}

} // namespace
