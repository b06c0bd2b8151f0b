// The display gamma on the room as drawn: at 1 the frame is the one the game has always drawn,
// at every quality level; at the calibration's top the dark room comes up to a level a person
// sees at a glance, the lamps keep their highlights and the text box its colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Menu/PauseMenu.h"
#include "Menu/Settings.h"
#include "Object/BloomScreens.h"
#include "Scene/RoomScene.h"
#include "kit/Graphics.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

// Draws the frame the game just ran once more, with "Gamma" at `hundredths`, and reads it.
Picture Redraw(GameHarness& game, int hundredths)
{
    Settings::Get()->gamma = hundredths;
    if (Settings::Get()->bloom) game.Objects()->Bloom().Redirect();
    kit::ClearDrawTarget();
    game.Top()->Draw();
    kit::Present();
    return ReadCanvas();
}

// Runs the room undrawn for a second and a half (drawing costs far more than running), then
// draws two frames (the bloom settles on the second).
void StepToTheTextBox(GameHarness& game)
{
    kit::SetDrawingEnabled(false);
    game.Step(88);
    kit::SetDrawingEnabled(true);
    game.Step(2);
}

int CountWhite(const Picture& picture)
{
    int white = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) white += picture.At(x, y) == Rgba{255, 255, 255, 255};
    return white;
}

TEST(DisplayGamma, AtOneEveryQualityLevelDrawsTheRoomAsItAlwaysWas)
{
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        SCOPED_TRACE(QualityName(level));
        HarnessOptions options = HarnessOptions::StartingAt([] { return new RoomScene(); }, true);
        options.quality = level;
        GameHarness game(options);
        ASSERT_TRUE(game.Started());
        StepToTheTextBox(game);
        // The frame the game drew itself, with the text box typing at the bottom.
        const Picture drawn = ReadCanvas();
        ASSERT_TRUE(drawn.Read());
        EXPECT_EQ(Settings::Get()->gamma, 100);
        EXPECT_EQ(Redraw(game, 100).pixels, drawn.pixels) << "gamma 1 changed the frame";
        EXPECT_NE(Redraw(game, PauseMenu::kGammaTop).pixels, drawn.pixels);
        EXPECT_EQ(Redraw(game, 100).pixels, drawn.pixels) << "a gamma left something behind";
    }
}

TEST(DisplayGamma, TheTopValueBringsTheRoomUpAndKeepsWhiteWhiteAndTheTextBox)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }, true));
    ASSERT_TRUE(game.Started());
    StepToTheTextBox(game);
    const Picture plain = Redraw(game, 100);
    const Picture lifted = Redraw(game, PauseMenu::kGammaTop);
    const float before = plain.Mean(0, 0, plain.width, 740).Level();
    const float after = lifted.Mean(0, 0, lifted.width, 740).Level();
    std::printf("room mean level: %.1f at gamma 1, %.1f at %d\n", before, after,
                PauseMenu::kGammaTop);
    EXPECT_GE(after, 25.0f);
    // Every pixel rises or stays; none that was lit turns white, and white stays white.
    int darker = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) darker += lifted.pixels[i] < plain.pixels[i];
    EXPECT_EQ(darker, 0);
    const int whiteBefore = CountWhite(plain), whiteAfter = CountWhite(lifted);
    std::printf("white pixels: %d at gamma 1, %d at the top\n", whiteBefore, whiteAfter);
    EXPECT_LE(whiteAfter, whiteBefore + plain.width * plain.height / 1000);
    // The text box's band keeps its colour.
    EXPECT_EQ(lifted.At(100, 1060), plain.At(100, 1060));
}

} // namespace
