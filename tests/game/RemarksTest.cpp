// The text box: byte pairs, markers, waits, the end, where its rows break, and what fits its band.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Scene/Remarks.h"
#include "Scene/RemarksScripts.h"
#include "game/TextBoxSteps.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "kit/Text.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

using namespace textbox;

class RemarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        kit::InjectMouseButtons(0);
    }
    void TearDown() override { kit::ClearInjectedInput(); }

    // The box reads its language and text size from the game's settings.
    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(RemarksTest, ScriptsHoldTheExactShiftJisByteCounts)
{
    const std::vector<std::vector<int>> expected = {
        {30, 45, 53, 51, 60, 2},
        {16, 35, 40, 40, 3},
        {14, 30, 51, 42, 56, 50, 42, 49, 47, 34, 39, 38, 59, 45, 3},
        {43, 58, 46, 42, 45, 58, 58, 2},
    };
    for (int s = 0; s < kRemarksScriptCount; ++s) {
        ASSERT_EQ(kRemarksScripts[s].lineCount, static_cast<int>(expected[s].size())) << s;
        for (int l = 0; l < kRemarksScripts[s].lineCount; ++l)
            EXPECT_EQ(static_cast<int>(std::strlen(kRemarksScripts[s].lines[l])), expected[s][l])
                << "script " << s << " line " << l;
    }
    // "ここは一体...。 " begins with the lead and trail bytes of "こ".
    EXPECT_EQ(std::string(kRemarksScripts[1].lines[0], 2), "\x82\xB1");
}

TEST_F(RemarksTest, TypesOnePairPerFrameAndStartsEachLineOnANewRow)
{
    Remarks box(1);
    const std::string line0 = kRemarksScripts[1].lines[0];   // 16 bytes, eight pairs
    for (int frame = 1; frame <= 8; ++frame) {
        box.Update(0.016f);
        if (frame < 8) {
            EXPECT_EQ(std::string(box.Row(0)), line0.substr(0, 2 * frame));
        }
    }
    // After the pair that splits "。" the row briefly ends in its lead byte alone.
    EXPECT_EQ(std::string(box.Row(0)), line0);
    EXPECT_EQ(box.Row(1)[0], '\0');
    // Line 1 begins with a wait marker: it is read after the cursor moved to the new row.
    box.Update(0.016f);
    EXPECT_TRUE(box.IsWaiting());
    EXPECT_EQ(box.Row(1)[0], '\0');
}

TEST_F(RemarksTest, WaitEndsOnTheButtonStateAndAPressWhileTypingIsNotRemembered)
{
    Remarks box(1);
    kit::InjectMouseButtons(kit::MOUSE_LEFT);   // held while typing: no effect
    for (int i = 0; i < 8; ++i) box.Update(0.016f);
    kit::InjectMouseButtons(0);
    box.Update(0.016f);
    ASSERT_TRUE(box.IsWaiting());
    for (int i = 0; i < 10; ++i) box.Update(0.016f);
    EXPECT_TRUE(box.IsWaiting());
    PressAndRelease(box);
    EXPECT_FALSE(box.IsWaiting());
    box.Update(0.016f);
    EXPECT_NE(box.Row(1)[0], '\0');
}

TEST_F(RemarksTest, ClearMarkerEmptiesTheBoxAndEndMarkerRemovesIt)
{
    Remarks box(1);
    TypeUntilStop(box);                 // "/" of line 1
    PressAndRelease(box);
    TypeUntilStop(box);                 // "/" of line 2
    EXPECT_NE(box.Row(1)[0], '\0');
    PressAndRelease(box);
    box.Update(0.016f);                 // "|"
    EXPECT_EQ(box.Row(0)[0], '\0');
    EXPECT_EQ(box.Row(1)[0], '\0');
    box.Update(0.016f);
    EXPECT_EQ(std::string(box.Row(0), 2), "\x96\xB2");   // "夢" on the top row again

    // Held button: every wait lasts one frame and the script runs to its end.
    RunToEndHeld(box, 1000);
    EXPECT_FALSE(box.alive);
    EXPECT_TRUE(box.IsFinished());
}

TEST_F(RemarksTest, EveryScriptEndsWithTheButtonHeld)
{
    for (int id : {0, 1, 2, 3, 7, -1}) {
        Remarks box(id);
        RunToEndHeld(box);
        EXPECT_FALSE(box.alive) << "script " << id;
    }
}

// The wait mark is the "▽" drawn right of a short first row.
TEST(RemarksWaitMark, ShownWhileWaitingAndGoneOnceTheWaitEnds)
{
    const char* lines[] = {"AB", "/", "CD", "/", "^"};
    const RemarksScript script{lines, 5};
    HarnessOptions drawn = HarnessOptions::EmptyWorld();
    drawn.drawing = true;
    GameHarness game(drawn);
    ASSERT_TRUE(game.Started());
    auto* box = new Remarks(script);
    game.Objects()->Add(box);
    const int markX = box->GetWaitMarkX(), markY = Remarks::kWaitMarkY;
    auto markLit = [&] {
        return ReadCanvas().CountRedAbove(100, markX - 6, markY - 6, markX + 30, markY + 30) > 10;
    };

    Autopilot pilot(game);
    ASSERT_TRUE(pilot.RunUntil([&] { return box->IsWaiting(); }, 60));
    game.Step();
    EXPECT_TRUE(box->IsWaiting());
    EXPECT_TRUE(markLit()) << "no mark while waiting";

    game.SetMouseButtons(kit::MOUSE_LEFT);
    game.Step();
    game.SetMouseButtons(0);
    ASSERT_FALSE(box->IsWaiting());
    EXPECT_FALSE(markLit()) << "the mark stays after the wait";
    // The next wait shows it again.
    ASSERT_TRUE(pilot.RunUntil([&] { return box->IsWaiting(); }, 60));
    game.Step();
    EXPECT_TRUE(markLit()) << "no mark at the second wait";
}

} // namespace

namespace {

TEST(RemarksDisplay, APageTurnsOverAfterTheButtonInsteadOfRunningPastTheShownRows)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    // 25 one-step lines and no clear; at 100 % the box shows six rows.
    for (int step : {1, 2}) {
        SCOPED_TRACE("bytes a step: " + std::to_string(step));
        kit::InjectMouseButtons(0);
        std::vector<std::string> texts;
        std::vector<const char*> lines;
        for (int i = 0; i < 25; ++i) texts.push_back(std::string(1, static_cast<char>('A' + i)) + " ");
        for (const std::string& t : texts) lines.push_back(t.c_str());
        lines.push_back("^");
        const RemarksScript script{lines.data(), static_cast<int>(lines.size()), step};

        Remarks box(script);
        for (int i = 0; i < 6 * 2 / step; ++i) box.Update(0.016f);
        EXPECT_EQ(std::string(box.Row(5)), "F ");
        box.Update(0.016f);
        EXPECT_TRUE(box.IsWaiting()) << "the full page waits for the button";
        EXPECT_EQ(std::string(box.Row(0)), "A ");
        EXPECT_EQ(box.Row(6)[0], '\0');
        kit::InjectMouseButtons(kit::MOUSE_LEFT);
        box.Update(0.016f);
        kit::InjectMouseButtons(0);
        box.Update(0.016f);
        EXPECT_EQ(box.Row(0)[0], '\0') << "then clears";
        for (int i = 0; i < 2 / step; ++i) box.Update(0.016f);
        EXPECT_EQ(std::string(box.Row(0)), "G ");
        EXPECT_EQ(box.Row(1)[0], '\0');
    }
    kit::InjectMouseButtons(0);
}

TEST(RemarksDisplay, ALineStartsTheNextPageWhenItWouldRunOverThisOneAndTheWaitBeforeItTurnsIt)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    // Four one-row lines, then a wait and a line of two rows: the sixth row would be too many,
    // so the line starts a new page, and the press that ended its wait has turned it.
    const std::string waitThenTwoRows = "/" + std::string(150, 'b');
    const char* lines[] = {"A ", "B ", "C ", "D ", "E ", waitThenTwoRows.c_str(), "^"};
    const RemarksScript script{lines, 7};
    kit::InjectMouseButtons(0);
    Remarks box(script);
    for (int i = 0; i < 6; ++i) box.Update(0.016f);
    ASSERT_TRUE(box.IsWaiting());
    EXPECT_EQ(std::string(box.Row(4)), "E ");
    kit::InjectMouseButtons(kit::MOUSE_LEFT);
    box.Update(0.016f);
    kit::InjectMouseButtons(0);
    ASSERT_FALSE(box.IsWaiting());
    box.Update(0.016f);
    EXPECT_FALSE(box.IsWaiting()) << "one press is enough";
    for (int i = 0; i < 75; ++i) box.Update(0.016f);
    EXPECT_EQ(std::string(box.Row(0)), std::string(100, 'b'));
    EXPECT_EQ(std::string(box.Row(1)), std::string(50, 'b'));
    EXPECT_EQ(box.Row(2)[0], '\0');
}

TEST(RemarksDisplay, RowsBreakAtTheBandsWidthBetweenEnglishWordsAndJapanesePairs)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    const struct {
        const char* name;
        int stepBytes;
        std::vector<std::string> lines;   // then a wait
        std::vector<std::string> rows;
    } cases[] = {
        {"a word that would cross the row's end starts the next row", 1,
         {std::string(95, 'b') + " gathered."}, {std::string(95, 'b') + " ", "gathered."}},
        {"a space at the row's end is the break", 1, {std::string(100, 'b') + " the end"},
         {std::string(100, 'b'), "the end"}},
        {"a word longer than a row splits at the row's end", 1, {"a " + std::string(150, 'x')},
         {"a " + std::string(98, 'x'), std::string(52, 'x')}},
        {"Japanese pairs wrap where the row ends", 2, {std::string(120, 'a')},
         {std::string(100, 'a'), std::string(20, 'a')}},
        {"a line that fills its row leaves no empty row behind", 2,
         {"A ", std::string(100, 'a'), "Z "}, {"A ", std::string(100, 'a'), "Z "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> lines;
        for (const std::string& line : c.lines) lines.push_back(line.c_str());
        lines.push_back("/^");
        const RemarksScript script{lines.data(), static_cast<int>(lines.size()), c.stepBytes};
        Remarks box(script);
        TypeUntilStop(box, 300);
        ASSERT_TRUE(box.IsWaiting());
        const int rows = static_cast<int>(c.rows.size());
        for (int r = 0; r < rows; ++r) EXPECT_EQ(std::string(box.Row(r)), c.rows[r]);
        EXPECT_EQ(box.Row(rows)[0], '\0');
    }
}

} // namespace

namespace {

TEST(RemarksDisplay, EachTextSizeWrapsInsideTheBandAtItsOwnWidthAndNeverInsideACharacter)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    // "." then 120 of "あ": every pair straddles two characters, so a wrap after a pair
    // would cut one in half.
    std::string line = ".";
    for (int i = 0; i < 120; ++i) line += "\x82\xA0";
    const char* lines[] = {line.c_str(), "/^"};
    const RemarksScript script{lines, 2};
    struct Case {
        int percent;
        size_t rowBytes;   // the widest row
        int fontSize;
    };
    for (const Case& c : {Case{100, 100, 24}, Case{125, 80, 30}, Case{150, 66, 36}}) {
        SCOPED_TRACE(c.percent);
        Settings::Get()->textSize = c.percent;
        Remarks box(script);
        EXPECT_EQ(box.GetFontSize(), c.fontSize);
        TypeUntilStop(box, 500);
        ASSERT_TRUE(box.IsWaiting()) << "still showing the text, or lost it";
        // Measured in the box's face and size, where it draws each row.
        kit::SetFontFace("MS \x83S\x83V\x83" "b\x83N");
        kit::SetFontSize(box.GetFontSize());
        std::string typed;
        for (int row = 0; row < Remarks::kRows; ++row) {
            const std::string text = box.Row(row);
            EXPECT_LE(text.size(), c.rowBytes) << "row " << row;
            if (!text.empty()) {
                EXPECT_LE(Remarks::kTextLeft + row + kit::GetTextWidth(text.c_str()), 1920)
                    << "row " << row << " runs past the screen's right edge";
                EXPECT_LE(Remarks::kFirstRowY + box.GetFontSize() * (row + 1), Remarks::kScreenBottom)
                    << "row " << row << " runs below the screen";
            }
            // Whole characters only: the last lead byte has its trail on the same row.
            size_t i = 0;
            while (i < text.size()) i += static_cast<unsigned char>(text[i]) >= 0x81 ? 2 : 1;
            EXPECT_EQ(i, text.size()) << "row " << row << " ends inside a character";
            typed += text;
        }
        EXPECT_EQ(typed, line);
        EXPECT_GE(std::string(box.Row(0)).size(), c.rowBytes - 1) << "the first row is full";
    }
}

} // namespace
