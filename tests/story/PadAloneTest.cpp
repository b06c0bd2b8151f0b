// The game played with nothing but a pad: the title's entries, the room's monologue, walking
// and looking, and the pause menu's way back to the title.
#include <gtest/gtest.h>

#include <cmath>

#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "support/Playthrough.h"
#include "support/VirtualPad.h"

namespace {

// Takes one game from the title through the room and back to Exit, with its input coming from a
// virtual pad. Tap and PageThroughText step the game themselves, while stick moves need a Step
// after them to be seen. Each leg starts where the last one ended, so the order of the steps
// matters.
class PadAlone : public ::testing::Test {
protected:
    void Tap(SDL_GameControllerButton button)
    {
        // Down for one frame and up for the next, so a second Tap of the same button is a new
        // press.
        pad.SetButton(button, true);
        game.Step();
        pad.SetButton(button, false);
        game.Step();
    }
    // A press now and then, as a reader pages, until the text box is gone.
    bool PageThroughText()
    {
        // At most 3600 frames, so text that never closes fails the test instead of hanging it. A
        // is down on frames 0, 20, 40 and so on, and up on the 19 between.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (!game.Objects()->FirstOfTag(ObjTag::Remarks)) return true;
            pad.SetButton(SDL_CONTROLLER_BUTTON_A, frame % 20 == 0);
            game.Step();
        }
        pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
        return !game.Objects()->FirstOfTag(ObjTag::Remarks);
    }
    // Null unless the title is the top scene, so check before following it.
    TitleScene* Title() const { return dynamic_cast<TitleScene*>(game.Top()); }
    ObjBase* Camera() const { return game.Objects()->FirstOfTag(ObjTag::Camera); }

    GameHarness game;
    VirtualPad pad;
};

TEST_F(PadAlone, TitleRoomAndPauseMenuBackToTheTitleAndExit)
{
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(pad.IsPlugged());
    game.Step(10);
    ASSERT_NE(Title(), nullptr);
    const auto focusedEntry = [this] {
        for (int i = 0; i < 3; ++i)
            if (Title()->entries[i]->focused) return i;
        // No entry has the focus.
        return -1;
    };
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedEntry(), Select::Play);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedEntry(), Select::Load);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(focusedEntry(), Select::Play);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Title()->entries[Select::Play]->decided);
    ASSERT_TRUE(WaitForScene<RoomScene>(game)) << "Play did not lead to the room";

    game.Step(2);
    ASSERT_TRUE(PageThroughText()) << "the monologue is still on screen";
    // Copies, since the camera itself moves on.
    const Vec3 start = Camera()->position;
    const Vec3 view = Camera()->facing;
    pad.SetStick(false, 1.0f, 0.0f);
    game.Step(20);
    pad.SetStick(false, 0.0f, 0.0f);
    pad.SetStick(true, 0.0f, -1.0f);
    game.Step(30);
    pad.SetStick(true, 0.0f, 0.0f);
    game.Step();
    EXPECT_GT(Length(Camera()->position - start), 5.0f) << "the left stick did not walk";
    // Only x and z enter the angle, so looking up or down does not count; 0.5 radians is about 29
    // degrees.
    EXPECT_GT(std::fabs(std::atan2(Camera()->facing.z, Camera()->facing.x) -
                        std::atan2(view.z, view.x)),
              0.5f)
        << "the right stick did not turn the view";

    // Start, then down the left column to "BackToTitle".
    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(game.Top(), game.Menu());
    // The count depends on the column's entries; the check below catches a change before A is
    // pressed.
    for (int i = 0; i < 6; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(game.Menu()->titleButton->focused);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(WaitForScene<TitleScene>(game, 10)) << "BackToTitle did not leave the room";

    for (int i = 0; i < 3; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedEntry(), Select::Exit);
    // Not a Tap, which would drop the result of Step and run another frame after the exit.
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(game.Step()) << "Exit did not end the game";
}

} // namespace
