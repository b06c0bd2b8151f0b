// The menu widgets' click and drag rules, driven by the injected mouse.
#include <gtest/gtest.h>
#include <vector>
#include "Menu/Button.h"
#include "Menu/ParamButton.h"
#include "Menu/QualityButton.h"
#include "Menu/TitleButton.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"

namespace {

// One update's worth of mouse: where the pointer is and whether the left button is down.
struct Mouse {
    int x, y;
    bool down;
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    // Each entry is one Update, so a press or release is seen as the change between neighbouring
    // entries. The last entry's mouse state stays injected after the call, which lets a test look
    // at the widget in mid-press and then feed the rest.
    void Feed(UIBase& widget, const std::vector<Mouse>& moves)
    {
        for (const Mouse& m : moves) {
            kit::InjectMousePosition(m.x, m.y);
            kit::InjectMouseButtons(m.down ? kit::MOUSE_LEFT : 0);
            widget.Update(0.016f);
        }
    }
    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(WidgetTest, HitBoxIncludesItsRightAndBottomEdges)
{
    bool on = true;
    Button button("Camera", on);
    button.position = {800, 240, 0};
    struct Case {
        int x, y;
        bool hover;
    };
    // The box starts at (800, 240) and reaches 45 pixels to the right and down with both ends
    // included: 845 and 285 hit, 846 and 286 miss.
    for (const Case& c : {Case{800, 240, true}, Case{845, 285, true}, Case{846, 260, false},
                          Case{820, 286, false}, Case{799, 260, false}}) {
        kit::InjectMousePosition(c.x, c.y);
        // Called directly, without Update, so only the geometry is tested and no click is
        // followed.
        button.HitTest(button.width, button.height);
        EXPECT_EQ(button.hover, c.hover) << c.x << "," << c.y;
        // The pointer is recorded on a miss as well.
        EXPECT_EQ(button.mouseX, c.x);
    }
}

TEST_F(WidgetTest, ButtonFlipsOnlyOnACompletedClickOverIt)
{
    struct Case {
        const char* what;
        std::vector<Mouse> moves;
        bool on;
    };
    // The switch starts off, so one completed click gives true and two give false again. A press
    // must begin over the button to count, and then only the place of the release matters: leaving
    // and coming back still flips it, letting go outside does not.
    const Case cases[] = {
        {"click", {{820, 260, true}, {820, 260, false}}, true},
        {"two clicks",
         {{820, 260, true}, {820, 260, false}, {820, 260, true}, {820, 260, false}},
         false},
        {"held many frames", {{820, 260, true}, {820, 260, true}, {820, 260, true}}, false},
        {"pressed outside, released inside", {{700, 260, true}, {820, 260, false}}, false},
        {"pressed inside, released outside",
         {{820, 260, true}, {900, 260, true}, {900, 260, false}},
         false},
        {"left and came back before release",
         {{820, 260, true}, {900, 260, true}, {820, 260, true}, {820, 260, false}},
         true},
    };
    for (const Case& c : cases) {
        bool on = false;
        // The button works on the caller's `on`, which is why the test reads the local and not the
        // button. A new button for each case carries no press over from the last.
        Button button("Camera", on);
        button.position = {800, 240, 0};
        Feed(button, c.moves);
        EXPECT_EQ(on, c.on) << c.what;
    }
}

TEST_F(WidgetTest, TitleButtonIsDecidedByAClickAndOnlyPressedWhileHeld)
{
    TitleButton entry("BackToTitle");
    entry.position = {800, 840, 0};
    // The entry spans x 800 to 1070, which puts the clicks at 1000 inside it.
    EXPECT_EQ(entry.width, 270);
    // Press and release are fed separately so the state between them can be checked.
    Feed(entry, {{1000, 860, true}});
    EXPECT_TRUE(entry.pressed);
    EXPECT_FALSE(entry.decided);
    Feed(entry, {{1000, 860, false}});
    EXPECT_TRUE(entry.decided);
    EXPECT_FALSE(entry.pressed);
}

TEST_F(WidgetTest, QualityButtonStepsThroughTheLevelsOneCompletedClickAtATime)
{
    QualityLevel level = QualityLevel::Auto;
    QualityButton entry("Quality", level);
    entry.position = {800, 480, 0};
    // The round starts at Auto, and its fourth click has to wrap from High back to Auto.
    const QualityLevel order[] = {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High,
                                  QualityLevel::Auto};
    for (QualityLevel expected : order) {
        const QualityLevel before = entry.level;
        // Two held updates: stepping on the press, or on each frame held, would show up here.
        Feed(entry, {{900, 500, true}, {900, 500, true}});
        EXPECT_EQ(entry.level, before) << "held, not yet released";
        Feed(entry, {{900, 500, false}});
        EXPECT_EQ(entry.level, expected) << QualityName(expected);
    }
    // Pressed inside at 900 and let go at 1100, beyond the right edge.
    Feed(entry, {{900, 500, true}, {1100, 500, false}});
    EXPECT_EQ(entry.level, QualityLevel::Auto) << "released outside";
}

TEST_F(WidgetTest, ParamButtonFollowsTheDragAndStopsAtABound)
{
    struct Case {
        const char* what;
        // A drag adds the pointer's sideways movement to this value: from 100, moving 1300 to 1330
        // gives 130. It goes on outside the box, so 1250 gives 50 even at another height. Reaching
        // a bound ends it: 100 - 150 stops at 0, and 250 + 10 stops at 255. Movement that arrives
        // with the button up is not added, so the released case stays at 110.
        int start;
        std::vector<Mouse> moves;
        int value;
        // Whether the drag is still on after the last move.
        bool dragging;
    };
    // Each script starts with the button up over the box, so the first delta is known.
    const Case cases[] = {
        {"drag right", 100, {{1300, 250, false}, {1300, 250, true}, {1330, 250, true}}, 130, true},
        {"held outside the box",
         100,
         {{1300, 250, false}, {1300, 250, true}, {1250, 400, true}},
         50,
         true},
        {"past the lower bound",
         100,
         {{1300, 250, false}, {1300, 250, true}, {1150, 250, true}},
         0,
         false},
        {"released",
         100,
         {{1300, 250, false}, {1300, 250, true}, {1310, 250, true}, {1320, 250, false}},
         110,
         false},
        {"250 dragged right by 10", 250, {{1300, 250, false}, {1300, 250, true}, {1310, 250, true}},
         255, false},
        {"never over the box", 100, {{1200, 250, false}, {1200, 250, true}, {1150, 250, true}},
         100, false},
    };
    for (const Case& c : cases) {
        int value = c.start;
        ParamButton param("Bgm", value);
        param.position = {1280, 240, 0};
        Feed(param, c.moves);
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(param.dragging, c.dragging) << c.what;
        // Dragging a value never counts as deciding the entry.
        EXPECT_FALSE(param.decided) << c.what;
    }
}

TEST_F(WidgetTest, ParamButtonStoppedAtABoundOutsideTheBoxNeedsANewPress)
{
    int value = 250;
    ParamButton param("Bgm", value);
    param.position = {1280, 240, 0};
    // The move to 1400 takes the value to 255 and ends the drag. The button is still down at 1380,
    // outside the box; a drag that went on would have lowered the value by 20 to 235.
    Feed(param, {{1300, 250, false}, {1300, 250, true}, {1400, 250, true}, {1380, 250, true}});
    EXPECT_EQ(value, 255);
    EXPECT_FALSE(param.dragging);
}

} // namespace
