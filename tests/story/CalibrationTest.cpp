// The brightness calibration: on a first start, before the title and once; from the pause
// menu's "Calibrate" over the game; by keys, mouse and pad; the mark and the game behind it
// coming up with the value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "App/FirstScene.h"
#include "Menu/PauseMenu.h"
#include "Menu/Settings.h"
#include "Scene/CalibrationScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "support/Picture.h"
#include "support/Playthrough.h"
#include "support/VirtualPad.h"

namespace {

namespace fs = std::filesystem;

// Canvas pixels: the calibration's slider and "Done", the mark and a corner of its black
// panel, and the pause menu's way to it.
constexpr int kGammaX = 1030, kGammaY = 720;
constexpr int kDoneX = 950, kDoneY = 840;
constexpr int kMarkX = 960, kMarkY = 440, kPanelCornerX = 720, kPanelCornerY = 250;
constexpr int kAccessibilityX = 850, kAccessibilityY = 740;
constexpr int kCalibrateX = 1300, kCalibrateY = 860;

class CalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tavok-calibration-" + std::to_string(getpid()));
        fs::remove_all(folder);
        settings = (folder / "tavok" / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    HarnessOptions FirstStart(bool drawing = false) const
    {
        HarnessOptions options = HarnessOptions::StartingAt(FirstSceneFor(settings), drawing);
        options.settingsPath = settings;
        return options;
    }

    fs::path folder;
    std::string settings;
};

TEST_F(CalibrationTest, AFirstStartShowsItBeforeTheTitleOnceAndKeepsTheValue)
{
    {
        GameHarness game(FirstStart());
        ASSERT_TRUE(game.Started());
        game.Step(5);
        ASSERT_NE(dynamic_cast<CalibrationScene*>(game.Top()), nullptr) << "no calibration first";
        // The slider has the focus: right raises the value, down and Return choose "Done".
        for (int i = 0; i < 5; ++i) game.TapKey(kit::KEY_RIGHT);
        EXPECT_GT(Settings::Get()->gamma, 100);
        game.TapKey(kit::KEY_DOWN);
        game.TapKey(kit::KEY_RETURN);
        game.Step(2);
        EXPECT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr) << "the title did not follow";
        EXPECT_TRUE(fs::exists(settings)) << "nothing remembers the calibration was done";
    }
    GameHarness game(FirstStart());
    ASSERT_TRUE(game.Started());
    game.Step(2);
    EXPECT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr) << "the calibration came again";
    EXPECT_GT(Settings::Get()->gamma, 100) << "the value chosen was lost";
}

TEST_F(CalibrationTest, TheMouseDragsTheValueAndThePadChoosesDone)
{
    GameHarness game(FirstStart());
    ASSERT_TRUE(game.Started());
    game.Step(2);
    game.MoveMouse(kGammaX, kGammaY);
    game.Step();
    game.SetMouseButtons(kit::MOUSE_LEFT);
    game.Step();
    game.MoveMouse(kGammaX + 40, kGammaY);
    game.Step();
    game.SetMouseButtons(0);
    game.Step();
    EXPECT_EQ(Settings::Get()->gamma, 140);

    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged());
    game.Step(2);
    // The mouse took the focus away: the first press lands on the slider, the next moves it.
    for (int press = 0; press < 2; ++press) {
        pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        game.Step();
        pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        game.Step();
    }
    EXPECT_GT(Settings::Get()->gamma, 140) << "the pad's right did not raise it";
    pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    game.Step();
    pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    game.Step();
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    game.Step();
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
    game.Step(2);
    EXPECT_NE(dynamic_cast<TitleScene*>(game.Top()), nullptr);
}

TEST_F(CalibrationTest, TheMarkAndTheHouseBehindItComeUpWithTheValue)
{
    GameHarness game(FirstStart(true));
    ASSERT_TRUE(game.Started());
    game.Step(3);
    const Picture plain = ReadCanvas();
    Settings::Get()->gamma = PauseMenu::kGammaTop;
    game.Step(2);
    const Picture lifted = ReadCanvas();
    ReadAndSaveCanvas(std::string(TAVOK_PICTURE_DIR) + "/calibration_top.png");
    EXPECT_LE(plain.At(kMarkX, kMarkY).r, 8) << "the mark should be all but invisible at 1";
    EXPECT_GE(lifted.At(kMarkX, kMarkY).r, 25) << "the mark should show at the top";
    EXPECT_EQ(lifted.At(kPanelCornerX, kPanelCornerY), (Rgba{0, 0, 0, 255})) << "black stays";
    // The title's view of the house, left of the panel.
    EXPECT_GT(lifted.Mean(100, 300, 600, 700).Level(), plain.Mean(100, 300, 600, 700).Level() + 5);
}

TEST_F(CalibrationTest, CalibrateOnTheSecondPageShowsItOverTheGameAndEscapeReturns)
{
    GameHarness game(HarnessOptions::StartingAt([] { return new RoomScene(); }));
    ASSERT_TRUE(game.Started());
    game.Step(10);
    game.TapKey(kit::KEY_ESCAPE);
    game.Click(kAccessibilityX, kAccessibilityY);
    ASSERT_EQ(game.Menu()->page, 1);
    game.Click(kCalibrateX, kCalibrateY);
    ASSERT_NE(game.Menu()->calibration, nullptr) << "Calibrate did not open it";
    // Opened by the mouse: the first key lands on the slider, the next moves it.
    game.TapKey(kit::KEY_RIGHT);
    game.TapKey(kit::KEY_RIGHT);
    EXPECT_GT(Settings::Get()->gamma, 100);
    game.TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(game.Menu()->calibration, nullptr);
    EXPECT_EQ(game.Top(), game.Menu()) << "Escape closed the menu instead of the calibration";
    EXPECT_EQ(game.Menu()->page, 1);
    // "Done" returns as well.
    game.Click(kCalibrateX, kCalibrateY);
    ASSERT_NE(game.Menu()->calibration, nullptr);
    game.Click(kDoneX, kDoneY);
    EXPECT_EQ(game.Menu()->calibration, nullptr);
    EXPECT_EQ(game.Top(), game.Menu());
}

} // namespace
