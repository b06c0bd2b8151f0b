// The pad in play, through SDL's virtual joystick: the left stick walks, the right stick looks,
// A uses prompts and pages text without doing both at once, Start pauses, the d-pad and A run
// the pause menu, and a pad pulled out or plugged in mid-play changes nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Chara/Action.h"
#include "Menu/Settings.h"
#include "Scene/Remarks.h"
#include "Scene/RemarksScripts.h"
#include "game/PlayerInEmptyWorld.h"
#include "kit/Input.h"
#include "support/VirtualPad.h"

namespace {

class PadInPlay : public PlayerInEmptyWorld {
protected:
    void Stick(bool left, float x, float y, int frames)
    {
        pad.SetStick(left, x, y);
        game.Step(frames);
    }
    // Down for one frame, then up for one.
    void Tap(SDL_GameControllerButton button)
    {
        pad.SetButton(button, true);
        game.Step();
        pad.SetButton(button, false);
        game.Step();
    }
    bool FootstepsPlaying() const { return player->sounds->IsPlaying(PlayerWalkSE) == 1; }

    VirtualPad pad;   // plugged in before the fixture's first frame
};

TEST_F(PadInPlay, TheLeftStickWalksAlongTheViewAsFastAsItIsTilted)
{
    Stick(true, 0.0f, -1.0f, 60);   // pushed away, one second
    EXPECT_NEAR(player->position.x, 20.0f, 0.01f);
    EXPECT_NEAR(player->position.z, 0.0f, 1e-4f);
    EXPECT_TRUE(FootstepsPlaying());

    // Past the dead zone by half its throw: half the pace, the footsteps still going.
    // (Frames last 16 or 17 ms.)
    Stick(true, 0.0f, -0.6f, 1);
    EXPECT_NEAR(Length(player->velocity), 20.0f * 0.5f * 0.0167f, 0.02f);
    // A key held beside it walks at the full pace.
    game.SetKey(kit::KEY_W, true);
    game.Step();
    EXPECT_NEAR(Length(player->velocity), 20.0f * 0.0167f, 0.02f);
    game.SetKey(kit::KEY_W, false);

    // To the right of the view, -z, swinging over from the old direction as a key does.
    Stick(true, 1.0f, 0.0f, 30);
    EXPECT_LT(player->velocity.z, 0.0f);
    EXPECT_NEAR(player->velocity.x, 0.0f, 1e-3f);

    // A worn stick resting just off the centre does not walk.
    Stick(true, 0.12f, 0.1f, 1);
    EXPECT_EQ(player->velocity, (Vec3{0, 0, 0}));
    EXPECT_FALSE(FootstepsPlaying());
}

TEST_F(PadInPlay, TheRightStickTurnsHalfARoundASecondAtTheDefaultSensitivity)
{
    Stick(false, 1.0f, 0.0f, 60);
    EXPECT_NEAR(camera->yaw, -kPi, 0.01f) << "full tilt right for one second";
    EXPECT_EQ(camera->pitch, -1.0f);

    // The setting scales it as it scales the mouse: 255 - s is the divisor.
    Settings::Get()->sensitivity = 150;
    float before = camera->yaw;
    Stick(false, -1.0f, 0.0f, 60);
    EXPECT_NEAR(camera->yaw - before, kPi * 35.0f / 105.0f, 0.01f);

    // Half the throw turns a quarter as fast, for fine aim.
    Settings::Get()->sensitivity = 220;
    before = camera->yaw;
    Stick(false, 0.6f, 0.0f, 60);
    EXPECT_NEAR(before - camera->yaw, kPi / 4.0f, 0.01f);

    // Down tilts the view down, and the stick stops short of straight down.
    Stick(false, 0.0f, 1.0f, 30);
    EXPECT_LT(camera->pitch, -1.5f);
    Stick(false, 0.0f, 1.0f, 300);
    EXPECT_FLOAT_EQ(camera->pitch, -4.0f);
    Stick(false, 0.0f, -1.0f, 10);
    EXPECT_GT(camera->pitch, -4.0f) << "back up from the limit";

    // The mouse turns beside it.
    Stick(false, 0.0f, 0.0f, 1);
    before = camera->yaw;
    game.MoveMouse(1060, 540);
    game.Step();
    game.MoveMouse(960, 540);
    EXPECT_LT(camera->yaw, before);
}

TEST_F(PadInPlay, APadPulledOutMidWalkStopsThePlayerAndANewOneIsPickedUp)
{
    Stick(true, 0.0f, -1.0f, 10);
    ASSERT_TRUE(FootstepsPlaying());
    pad.Unplug();
    game.Step();
    EXPECT_EQ(player->velocity, (Vec3{0, 0, 0}));
    EXPECT_FALSE(FootstepsPlaying());

    // The keyboard walks on without it.
    const Vec3 at = player->position;
    game.SetKey(kit::KEY_W, true);
    game.Step(10);
    game.SetKey(kit::KEY_W, false);
    EXPECT_GT(player->position.x, at.x + 3.0f);

    ASSERT_TRUE(pad.Plug());
    game.Step();
    Stick(true, 0.0f, 1.0f, 30);   // pulled back: walks back
    EXPECT_LT(player->velocity.x, 0.0f);
}

TEST_F(PadInPlay, APressOfAUsesAPromptOrTurnsAPageButNeverBoth)
{
    // A one-page text: "ab", a wait, the end.
    static const char* const lines[] = {"ab/^"};
    static const RemarksScript script{lines, 1};
    auto* prompt = new Action({10, 0, 0});   // 20 above, within 30 of the player
    game.Objects()->Add(prompt);
    auto* box = new Remarks(script);
    game.Objects()->Add(box);

    // A held since before the box appeared turns no page.
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    game.Step(5);
    ASSERT_TRUE(box->IsWaiting());
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, false);
    game.Step();
    EXPECT_TRUE(box->IsWaiting());
    EXPECT_TRUE(prompt->visible) << "A used the prompt while the text was up";

    // A fresh press turns the page; the box ends and the prompt behind it is untouched.
    Tap(SDL_CONTROLLER_BUTTON_A);
    game.Step();
    EXPECT_EQ(game.Objects()->FirstOfTag(ObjTag::Remarks), nullptr);
    EXPECT_TRUE(prompt->visible);

    // With no text up, the next press uses the prompt, as E does.
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(prompt->visible);
}

TEST_F(PadInPlay, StartOpensAndClosesThePauseMenu)
{
    SceneBase* scene = game.Top();
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game.Top(), game.Menu());
    game.Step(5);   // held or not, one press is one toggle
    EXPECT_EQ(game.Top(), game.Menu());
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(game.Top(), scene);
}

class PadInPauseMenu : public PadInPlay {
protected:
    void SetUp() override
    {
        PadInPlay::SetUp();
        Tap(SDL_CONTROLLER_BUTTON_START);
        ASSERT_EQ(game.Top(), game.Menu());
    }
    // The one entry the menu marks as focused, or null.
    UIBase* Focused() const
    {
        UIBase* found = nullptr;
        for (UIBase* entry : game.Menu()->Entries()) {
            if (!entry->focused) continue;
            EXPECT_EQ(found, nullptr) << "two entries focused";
            found = entry;
        }
        return found;
    }
    // The focused entry's label, or "".
    std::string FocusedLabel() const
    {
        const UIBase* entry = Focused();
        return entry ? static_cast<const SetUpBase*>(entry)->label : "";
    }
};

TEST_F(PadInPauseMenu, TheDPadWalksTheEntriesByWhereTheySit)
{
    EXPECT_EQ(Focused(), nullptr) << "nothing focused until the pad is used";
    // The first press lands on the top-left entry; then down the column and across.
    const struct {
        SDL_GameControllerButton press;
        const char* focused;
    } walk[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Camera"},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Bloom"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Quality"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Language"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Accessibility"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "BackToTitle"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "BackToTitle"},  // nothing further down
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Accessibility"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "Language"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Quality"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Quality"},    // a choice: right changes it
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Bloom"},         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "SE"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Brightness"},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Sensitivity"},
    };
    for (const auto& step : walk) {
        Tap(step.press);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_EQ(static_cast<SetUpBase*>(Focused())->label, step.focused);
    }
    // Moving the mouse hands the menu back to it.
    game.MoveMouse(100, 100);
    game.Step();
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(PadInPauseMenu, ADecidesAndLeftAndRightMoveASlider)
{
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);   // Camera
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Settings::Get()->camera);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Settings::Get()->camera);

    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);   // Quality
    const QualityLevel level = Settings::Get()->quality;
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(Settings::Get()->quality, level) << "A steps the quality as a click does";
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Settings::Get()->quality, level) << "left steps it back";
    ASSERT_EQ(FocusedLabel(), "Quality");

    // Across to the sliders: one press is a fiftieth of the range, a held one repeats.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);      // Bloom
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);   // SE, 0..255: steps of 5
    ASSERT_EQ(FocusedLabel(), "SE");
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Settings::Get()->se, 155);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Settings::Get()->se, 145);
    EXPECT_EQ(static_cast<SetUpBase*>(Focused())->label, "SE") << "a slider keeps the focus";
    pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    game.Step(20);   // the press, then nothing for 0.4 s
    EXPECT_EQ(Settings::Get()->se, 140);
    game.Step(60);   // then ten a second, down to the bound
    EXPECT_NEAR(Settings::Get()->se, 140 - 5 * 10, 5);
    game.Step(300);
    EXPECT_EQ(Settings::Get()->se, 0);
    pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    game.Step();

    // Start closes the menu; reopened, the focus starts afresh.
    Tap(SDL_CONTROLLER_BUTTON_START);
    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(game.Top(), game.Menu());
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(PadInPauseMenu, TheSecondPageStartsAtItsTopItsStepsMoveAndBGoesBack)
{
    for (int i = 0; i < 5; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(FocusedLabel(), "Accessibility");
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.Menu()->page, 1);
    EXPECT_EQ(FocusedLabel(), "InvertY") << "the page's first entry";

    // TextSize steps through its sizes and keeps the focus at either end.
    for (int i = 0; i < 3; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(FocusedLabel(), "TextSize");
    const struct {
        SDL_GameControllerButton press;
        int size;
    } steps[] = {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 125}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 150},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 150}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 125},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 100},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 100}};
    for (const auto& step : steps) {
        Tap(step.press);
        EXPECT_EQ(Settings::Get()->textSize, step.size);
        EXPECT_EQ(FocusedLabel(), "TextSize");
    }
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Settings::Get()->textSize, 125) << "A steps round as a click does";

    // B cancels a listening Controls entry, as Escape does, then leaves the page.
    for (int i = 0; i < 3; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);   // across from InvertY
    ASSERT_EQ(FocusedLabel(), "Forward");
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game.Menu()->IsListening());
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(game.Menu()->IsListening());
    EXPECT_EQ(game.Menu()->page, 1);
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Forward), kit::KEY_W);
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game.Menu()->page, 0);
    EXPECT_EQ(FocusedLabel(), "Camera");
    EXPECT_EQ(game.Top(), game.Menu());
}

TEST_F(PadInPauseMenu, StartWhileAControlsEntryListensClosesTheMenuAndBindsNothing)
{
    for (int i = 0; i < 5; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(game.Menu()->page, 1);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);   // across from InvertY
    for (int i = 0; i < 6; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(FocusedLabel(), "Pause");
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game.Menu()->IsListening());
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_NE(game.Top(), game.Menu()) << "Start was swallowed";
    EXPECT_EQ(Settings::Get()->keys.GetKey(KeyAction::Pause), kit::KEY_ESCAPE);
    Tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(game.Top(), game.Menu());
    EXPECT_FALSE(game.Menu()->IsListening());
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_NE(game.Top(), game.Menu());
}

} // namespace
