// Quality levels: their names, what each asks of the kit, Auto's choice from frame times, and
// the level reaching the kit frame by frame.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "App/AutoQuality.h"
#include "Menu/Quality.h"
#include "Menu/QualityButton.h"
#include "Menu/Settings.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "kit/Time.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

// A scene whose every update takes `workMs` of the virtual clock, as the game's own work would.
class BusyScene : public SceneBase {
public:
    SceneBase* Update(float) override
    {
        kit::AdvanceVirtualClock(workMs);
        return this;
    }
    void Draw() override {}
    int workMs = 5;
};

// A game on Auto whose display waits for its next refresh at every Present.
struct DisplayGame {
    explicit DisplayGame(int refreshHz, bool drawing = false) : game(Options(scene, drawing))
    {
        started = game.Started() && kit::SetSimulatedRefreshRate(refreshHz) == 0;
    }
    static HarnessOptions Options(BusyScene*& scene, bool drawing)
    {
        HarnessOptions options;
        options.drawing = drawing;
        options.quality = QualityLevel::Auto;
        options.firstScene = [&scene] { return scene = new BusyScene(); };
        return options;
    }
    // Frames one after the other, as fast as the display takes them, for `ms` of the clock or
    // until `until` holds. The clock's milliseconds it took; -1 when `until` never held.
    int RunFor(int ms, const std::function<bool()>& until = nullptr)
    {
        const int start = kit::GetTimeMs();
        while (kit::GetTimeMs() - start < ms) {
            game.App().Frame();
            if (until && until()) return kit::GetTimeMs() - start;
        }
        return until ? -1 : ms;
    }
    QualityLevel Drawn() { return game.App().GetDrawnQuality(); }

    BusyScene* scene = nullptr;  // set while `game` starts, so declared before it
    GameHarness game;
    bool started = false;
};

TEST(QualityTest, NamesParseInAnyCaseAndNothingElseDoes)
{
    struct Case {
        const char* text;
        std::optional<QualityLevel> level;
    };
    for (const Case& c : {Case{"low", QualityLevel::Low}, Case{"Medium", QualityLevel::Medium},
                          Case{"HIGH", QualityLevel::High}, Case{"auto", QualityLevel::Auto},
                          Case{"", std::nullopt}, Case{"ultra", std::nullopt},
                          Case{"low ", std::nullopt}}) {
        EXPECT_EQ(ParseQuality(c.text), c.level) << '"' << c.text << '"';
    }
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High,
                               QualityLevel::Auto})
        EXPECT_EQ(ParseQuality(QualityName(level)), level);
}

TEST(QualityTest, HighIsTheFullPictureAndLowerLevelsDrawFewerPixels)
{
    EXPECT_EQ(RenderQualityOf(QualityLevel::High).scalePercent, 100);
    EXPECT_EQ(RenderQualityOf(QualityLevel::High).samples, 4);
    const RenderQuality low = RenderQualityOf(QualityLevel::Low);
    const RenderQuality medium = RenderQualityOf(QualityLevel::Medium);
    EXPECT_LT(low.scalePercent, medium.scalePercent);
    EXPECT_LT(medium.scalePercent, 100);
    EXPECT_LE(low.samples, medium.samples);
}

// Frame times in, the level after each run of them out.
TEST(QualityTest, AutoStepsDownFastAndUpOnlyAfterSecondsOfRoom)
{
    struct Run {
        double ms;
        int frames;
        QualityLevel after;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
    };
    const int up = AutoQuality::kRoomFrames;
    const Case cases[] = {
        {"a GPU stays on High", {{16.7, 2000, QualityLevel::High}}},
        {"a frame just on the target stays", {{33.0, 100, QualityLevel::High}}},
        {"two slow frames are a hiccup", {{200, 2, QualityLevel::High}, {10, 1, QualityLevel::High}}},
        {"three slow frames step down, three more again",
         {{200, 3, QualityLevel::Medium}, {60, 3, QualityLevel::Low}, {60, 30, QualityLevel::Low}}},
        {"room below the share steps up only after the wait, doubled by each step down",
         {{200, 3, QualityLevel::Medium},
          {8, 2 * up - 1, QualityLevel::Medium},
          {8, 1, QualityLevel::High}}},
        {"middling frames never step up",
         {{200, 3, QualityLevel::Medium}, {20, 10 * up, QualityLevel::Medium}}},
        {"a slow frame restarts the wait",
         {{200, 3, QualityLevel::Medium},
          {8, 2 * up - 1, QualityLevel::Medium},
          {40, 1, QualityLevel::Medium},
          {8, 2 * up - 1, QualityLevel::Medium},
          {8, 1, QualityLevel::High}}},
        {"hunting slows down",
         {{200, 3, QualityLevel::Medium},
          {8, 2 * up, QualityLevel::High},
          {200, 3, QualityLevel::Medium},
          {8, 4 * up - 1, QualityLevel::Medium},
          {8, 1, QualityLevel::High}}},
    };
    for (const Case& c : cases) {
        AutoQuality automatic;
        for (const Run& run : c.runs) {
            for (int i = 0; i < run.frames; ++i) automatic.Observe(run.ms);
            EXPECT_EQ(automatic.Level(), run.after) << c.what << " after " << run.ms;
        }
    }
}

// Below Low, Auto draws less than any level the menu offers, and only while Low is slow.
TEST(QualityTest, AutoGoesBelowLowOnlyWhileLowIsStillSlow)
{
    const auto scaleOf = [](const AutoQuality& automatic) {
        return automatic.Render().scalePercent;
    };
    const int lowScale = RenderQualityOf(QualityLevel::Low).scalePercent;
    const int belowScale = AutoQuality::kBelowLow.scalePercent;
    ASSERT_LT(belowScale, lowScale);

    AutoQuality automatic;
    EXPECT_EQ(scaleOf(automatic), RenderQualityOf(QualityLevel::High).scalePercent);
    for (int i = 0; i < 6; ++i) automatic.Observe(200);
    EXPECT_EQ(automatic.Level(), QualityLevel::Low);
    EXPECT_EQ(scaleOf(automatic), lowScale);
    for (int i = 0; i < 2; ++i) automatic.Observe(40);
    EXPECT_EQ(scaleOf(automatic), lowScale) << "two slow frames are a hiccup";
    for (int i = 0; i < 30; ++i) automatic.Observe(40);
    EXPECT_EQ(automatic.Level(), QualityLevel::Low) << "the menu still shows a level it has";
    EXPECT_EQ(scaleOf(automatic), belowScale);
    EXPECT_EQ(automatic.Render().samples, 1);

    // Three steps down make the wait eight times the first.
    const int wait = AutoQuality::kRoomFrames * AutoQuality::kMaxWaitFactor;
    for (int i = 0; i < wait - 1; ++i) automatic.Observe(8);
    EXPECT_EQ(scaleOf(automatic), belowScale);
    automatic.Observe(8);
    EXPECT_EQ(scaleOf(automatic), lowScale);
}

// With vsync a frame lasts at least until the display's next refresh; what Auto weighs is the
// game's own work in it.
TEST(QualityTest, AutoWeighsTheGamesWorkNotTheWaitForTheDisplay)
{
    for (int hz : {60, 144, 30}) {
        DisplayGame display(hz);
        ASSERT_TRUE(display.started);
        display.RunFor(5000);
        EXPECT_EQ(display.Drawn(), QualityLevel::High) << hz << " Hz, 5 ms of work a frame";
        display.scene->workMs = 50;
        for (int i = 0; i < 3; ++i) display.game.App().Frame();
        EXPECT_EQ(display.Drawn(), QualityLevel::Medium) << hz << " Hz, three 50 ms frames";
        display.scene->workMs = 5;
        const int back = display.RunFor(30000, [&] { return display.Drawn() == QualityLevel::High; });
        EXPECT_GE(back, 0) << hz << " Hz: not back on High within 30 s";
    }
}

// A compositor shows a minimised or hidden window rarely, if at all: its swaps wait long.
TEST(QualityTest, AHiddenWindowsLongWaitsNeverStepAutoDown)
{
    DisplayGame hidden(1);
    ASSERT_TRUE(hidden.started);
    const int stepped = hidden.RunFor(60000, [&] { return hidden.Drawn() != QualityLevel::High; });
    EXPECT_EQ(stepped, -1) << "stepped down after " << stepped << " ms";
}

// On Auto the menu's entry says what Auto draws with, so a soft picture has its reason in view;
// the longest of those names stays inside the entry's box, clear of the other column.
TEST(QualityTest, TheMenuShowsWhatAutoChose)
{
    DisplayGame display(60, true);
    ASSERT_TRUE(display.started);
    const QualityButton& entry = *display.game.Menu()->quality;
    display.game.App().Frame();
    EXPECT_STREQ(entry.ChoiceName(), "Auto (High)");
    display.scene->workMs = 50;
    for (const char* name : {"Auto (Medium)", "Auto (Low)", "Auto (25 %)"}) {
        for (int i = 0; i < AutoQuality::kSlowFrames; ++i) display.game.App().Frame();
        EXPECT_STREQ(entry.ChoiceName(), name);
    }

    display.game.SetKey(kit::KEY_ESCAPE, true);
    display.game.App().Frame();
    ASSERT_EQ(display.game.Top(), display.game.Menu());
    const Picture menu = ReadCanvas();
    ASSERT_TRUE(menu.Read());
    const int x = static_cast<int>(entry.position.x), y = static_cast<int>(entry.position.y);
    EXPECT_GT(menu.CountRedAbove(5, x + 2, y + 2, x + entry.width - 2, y + entry.height - 2), 0)
        << "nothing in the box";
    // Up to where the other column's labels may reach back (x 980, less their overhang).
    EXPECT_EQ(menu.CountRedAbove(5, x + entry.width + 1, y - 5, 976, y + entry.height + 5), 0)
        << "the name runs out of its box";
    display.game.SetKey(kit::KEY_ESCAPE, false);
    Settings::Get()->quality = QualityLevel::Low;
    display.game.App().Frame();
    EXPECT_STREQ(entry.ChoiceName(), "Low");
}

TEST(QualityTest, TheChosenLevelReachesTheKitAndTheMenuEntry)
{
    HarnessOptions options = HarnessOptions::EmptyWorld();
    options.drawing = true;
    options.quality = QualityLevel::Low;
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Menu()->quality->level, QualityLevel::Low);
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        Settings::Get()->quality = level;
        game.Step();
        int scale = 0, samples = 0;
        kit::GetRenderQuality(&scale, &samples);
        EXPECT_EQ(scale, RenderQualityOf(level).scalePercent) << QualityName(level);
        EXPECT_EQ(samples, RenderQualityOf(level).samples) << QualityName(level);
        EXPECT_EQ(game.App().GetDrawnQuality(), level);
    }
}

} // namespace
