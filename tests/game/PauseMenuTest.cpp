// The pause menu: its layout, what survives reopening, and the blurred capture behind it.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"
#include "support/GameHarness.h"
#include "support/Picture.h"
#include "support/Playthrough.h"

namespace {

// Checks a menu that has never been opened. Toggles stand in the column at x = 800 and sliders at
// x = 1280, in rows 120 apart starting at y = 240.
TEST(PauseMenuTest, EntriesSitInTheirRowsWithTheirRanges)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    PauseMenu& menu = *game.Menu();
    struct Toggle {
        const char* label;
        float x, y;
    };
    for (const Toggle& t : {Toggle{"Camera", 800, 240}, Toggle{"Bloom", 800, 360}}) {
        // The entries are looked up by label, and at() throws for a missing one, so a renamed
        // label fails the test here.
        const Button& b = *menu.toggles.at(t.label);
        EXPECT_EQ(b.position, Vec3(t.x, t.y, 0)) << t.label;
        EXPECT_EQ(b.width, 45);
        EXPECT_EQ(b.height, 45);
        EXPECT_TRUE(b.on) << t.label;
    }
    struct Param {
        const char* label;
        float y;
        int value, minValue, maxValue;
    };
    for (const Param& p : {Param{"Bgm", 240, 150, 0, 255}, Param{"SE", 360, 150, 0, 255},
                           Param{"Brightness", 480, 60, 10, 75},
                           Param{"Sensitivity", 600, 220, 60, 245}}) {
        const ParamButton& b = *menu.params.at(p.label);
        EXPECT_EQ(b.position, Vec3(1280, p.y, 0)) << p.label;
        EXPECT_EQ(b.width, 70);
        EXPECT_EQ(b.value, p.value) << p.label;
        EXPECT_EQ(b.minValue, p.minValue) << p.label;
        EXPECT_EQ(b.maxValue, p.maxValue) << p.label;
    }
    ASSERT_NE(menu.quality, nullptr);
    EXPECT_EQ(menu.quality->label, "Quality");
    EXPECT_EQ(menu.quality->position, Vec3(800, 480, 0)) << "below the toggles";
    EXPECT_EQ(menu.quality->labelOffset, 300);
    ASSERT_NE(menu.language, nullptr);
    EXPECT_EQ(menu.language->position, Vec3(800, 600, 0)) << "below Quality";
    ASSERT_NE(menu.titleButton, nullptr);
    EXPECT_EQ(menu.titleButton->label, "BackToTitle");
    EXPECT_EQ(menu.titleButton->position, Vec3(800, 840, 0));
    EXPECT_FALSE(menu.titleButton->decided);
    // No capture is held until the menu is first opened; -1 is the empty handle.
    EXPECT_EQ(menu.picture, -1);
}

// The pointer stays where it is when the page turns, so an entry of the new page in the same place
// would lie right under it.
TEST(PauseMenuTest, NoEntryThatTurnsThePageOrLeavesSitsOnAnEntryOfTheOtherPage)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    PauseMenu& menu = *game.Menu();
    std::vector<UIBase*> pages[PauseMenu::kPageCount];
    for (int page = 0; page < PauseMenu::kPageCount; ++page) {
        // The page is set directly, without a click, because Entries() lists the entries of the
        // current page. It is put back to 0 afterwards.
        menu.page = page;
        pages[page] = menu.Entries();
    }
    menu.page = 0;
    // Hit boxes include their edges.
    const auto overlap = [](const SetUpBase& a, const SetUpBase& b) {
        // Boxes that only touch count as overlapping: one at x = 800 with width 45 ends at 845 and
        // meets another that starts at 845.
        return a.position.x <= b.position.x + static_cast<float>(b.width) &&
               b.position.x <= a.position.x + static_cast<float>(a.width) &&
               a.position.y <= b.position.y + static_cast<float>(b.height) &&
               b.position.y <= a.position.y + static_cast<float>(a.height);
    };
    // Entries are recognised by address, so these must be the same objects that Entries() returns.
    const std::vector<const UIBase*> moving = {menu.titleButton.get(), menu.nextPage.get(),
                                               menu.previousPage.get()};
    for (int page = 0; page < PauseMenu::kPageCount; ++page) {
        for (UIBase* entry : pages[page]) {
            const auto& setUp = static_cast<const SetUpBase&>(*entry);
            // A label starts labelOffset to the left of its box, so that is the leftmost point to
            // keep on the screen: an entry at 800 with an offset of 300 reaches back to 500.
            EXPECT_GE(setUp.position.x - static_cast<float>(setUp.labelOffset), 0.0f) << setUp.label;
            EXPECT_LE(setUp.position.x + static_cast<float>(setUp.width), 1920.0f) << setUp.label;
            EXPECT_LE(setUp.position.y + static_cast<float>(setUp.height), 1080.0f) << setUp.label;
            // The screen bounds above hold for all entries; the overlap check below is only for
            // those that turn the page or leave.
            if (std::find(moving.begin(), moving.end(), entry) == moving.end()) continue;
            // The index 1 - page names the other page only as long as there are exactly two.
            for (UIBase* other : pages[1 - page]) {
                EXPECT_FALSE(overlap(setUp, static_cast<const SetUpBase&>(*other)))
                    << setUp.label << " on " << static_cast<const SetUpBase&>(*other).label;
            }
        }
    }
}

TEST(PauseMenuTest, MenuFaceIsAvailableFromStartUp)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(kit::SetFontFace("KillingFont"), 0) << "found, not a stand-in";
}

TEST(PauseMenuTest, ReopeningKeepsTheSettingsAndGivesAFreshBackToTitle)
{
    GameHarness game{HarnessOptions::EmptyWorld()};
    ASSERT_TRUE(game.Started());
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game.Top(), game.Menu());
    // Bloom off with a click, Bgm down by a drag.
    ClickEntry(game, "Bloom");
    DragParam(game, "Bgm", -50);
    // Sets the flag that a click on the button would leave behind, so the closing is tested
    // without the click.
    game.Menu()->titleButton->decided = true;
    game.Step();  // the flag closes the menu
    ASSERT_EQ(game.Scenes().size(), 1u);

    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_EQ(game.Top(), game.Menu());
    EXPECT_FALSE(Settings::Get()->bloom);
    // The starting value 150 less the 50 of the drag.
    EXPECT_EQ(Settings::Get()->bgm, 100);
    // The flag closes the menu on the next step, so one left over from last time would shut the
    // reopened menu at once.
    EXPECT_FALSE(game.Menu()->titleButton->decided);
}

// Half the screen white, half black: a sharp edge at x = 960 for the blur to soften.
class HalfWhiteScene : public SceneBase {
public:
    SceneBase* Update(float) override { return this; }
    // Only the left half is drawn. The right half stays black, so red found there later can only
    // have come across the edge through the blur.
    void Draw() override { kit::DrawRect(0, 0, 960, 1080, kit::Color{255, 255, 255, 255}, true); }
};

TEST(PauseMenuTest, CaptureIsShownSharpThenBlurredMoreEveryFrameUntilReopened)
{
    HarnessOptions options;
    options.drawing = true;
    options.firstScene = [] { return new HalfWhiteScene(); };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    const std::string capture = "../Assets/BackGround/GameScene.png";
    // A file left by an earlier run would satisfy the existence check below.
    std::filesystem::remove(capture);
    game.Step();

    // The key is held by hand and not tapped, so that the checks fall on the very first paused
    // frame, one step after the press.
    game.SetKey(kit::KEY_ESCAPE, true);
    game.Step();
    kit::WaitForBackgroundSaves();   // the file is written beside the frame
    EXPECT_TRUE(std::filesystem::exists(capture));
    EXPECT_NE(game.Menu()->picture, -1);
    // x = 962 lies two pixels inside the black half: 0 while the edge is sharp, and above 0 as
    // soon as the blur carries white over it.
    EXPECT_EQ(PresentedRed(962, 100), 0) << "the first paused frame is sharp";
    game.SetKey(kit::KEY_ESCAPE, false);
    game.Step();
    const int once = PresentedRed(962, 100);
    // Three more frames on top of the first blurred one. The red has to keep growing, which shows
    // that the blur builds up and is not applied just once.
    game.Step(3);
    const int more = PresentedRed(962, 100);
    EXPECT_GT(once, 0);
    EXPECT_GT(more, once);

    game.TapKey(kit::KEY_ESCAPE);  // closes
    game.SetKey(kit::KEY_ESCAPE, true);
    game.Step();
    // Had the old blurred picture been kept, this pixel would still be above 0.
    EXPECT_EQ(PresentedRed(962, 100), 0) << "a new sharp capture";
}

// Below High the picture is kept at half size: it still covers the screen, starts sharp at
// the screen's own pixels and blurs every frame.
TEST(PauseMenuTest, BelowHighTheCaptureIsHalfSizedAndStillCoversTheScreen)
{
    HarnessOptions options;
    options.drawing = true;
    options.quality = QualityLevel::Low;
    options.firstScene = [] { return new HalfWhiteScene(); };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step();

    game.SetKey(kit::KEY_ESCAPE, true);
    game.Step();
    int width = 0, height = 0;
    ASSERT_EQ(kit::GetImageSize(game.Menu()->picture, &width, &height), 0);
    // Half of 1920 by 1080. The edge at 960 falls on column 480 of the small picture, a whole
    // pixel, so the halving mixes no white into the black side.
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    EXPECT_EQ(PresentedRed(962, 100), 0) << "the first paused frame is sharp";
    // A point in the white half, five rows above the screen's lower edge and far below the 540
    // rows the picture itself has, so the picture has to be stretched to reach it.
    EXPECT_EQ(PresentedRed(5, 1075), 255) << "the picture reaches the bottom";
    game.SetKey(kit::KEY_ESCAPE, false);
    game.Step(4);
    EXPECT_GT(PresentedRed(962, 100), 0);
}

} // namespace
