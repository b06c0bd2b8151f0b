// Game controllers through SDL's virtual joystick: picked up and dropped mid-run, buttons with
// the keys' tap latch, sticks with their dead zone, several pads at once.
#include <SDL2/SDL.h>

#include "HeadlessKit.h"
#include "kit/Gamepad.h"
#include "support/VirtualPad.h"

using namespace kittest;

namespace {

// Plugs virtual pads into SDL and checks what the kit reports for them. A test changes a pad,
// calls kit::ProcessMessages, and only then reads the kit's state, because that call is where
// changes are taken in. Buttons and sticks are read without naming a pad, so with several plugged
// in the answers are a combination of them all. The last test starts and stops the kit by itself,
// to have a pad there before it.
class Gamepad : public HeadlessKit {};

struct Stick {
    float x = 0, y = 0;
};

// Also checks that the call succeeds, which it must even with no pad plugged in: the stick then
// reads as zero.
Stick Read(int stick)
{
    Stick s;
    EXPECT_EQ(kit::GetGamepadStick(stick, &s.x, &s.y), 0);
    return s;
}

// Puts the event itself in SDL's queue instead of changing the pad's state, so a press and its
// release can both wait for the same ProcessMessages. SDL names the pad here by its instance ID,
// not by its device index.
void PushButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

TEST_F(Gamepad, EveryButtonReadsAsItsOwnNumber)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged());
    kit::ProcessMessages();
    ASSERT_EQ(kit::GetGamepadCount(), 1);
    const struct {
        SDL_GameControllerButton sdl;
        kit::PadButton button;
    } table[] = {{SDL_CONTROLLER_BUTTON_A, kit::PAD_A},
                 {SDL_CONTROLLER_BUTTON_B, kit::PAD_B},
                 {SDL_CONTROLLER_BUTTON_START, kit::PAD_START},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, kit::PAD_UP},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kit::PAD_DOWN},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kit::PAD_LEFT},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kit::PAD_RIGHT},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kit::PAD_RIGHT_SHOULDER}};
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.button);
        pad.SetButton(entry.sdl, true);
        kit::ProcessMessages();
        // Looks at every number, so a button that also sets a neighbour's number fails.
        for (int b = 0; b < kit::PAD_BUTTON_COUNT; ++b)
            EXPECT_EQ(kit::IsGamepadButtonDown(b), b == entry.button) << b;
        // Held: still down on the next frame.
        kit::ProcessMessages();
        EXPECT_TRUE(kit::IsGamepadButtonDown(entry.button));
        pad.SetButton(entry.sdl, false);
        kit::ProcessMessages();
        EXPECT_FALSE(kit::IsGamepadButtonDown(entry.button));
    }
    // The numbers just outside the range, on both sides, read as not pressed.
    EXPECT_FALSE(kit::IsGamepadButtonDown(-1));
    EXPECT_FALSE(kit::IsGamepadButtonDown(kit::PAD_BUTTON_COUNT));
}

TEST_F(Gamepad, APressShorterThanAFrameReadsAsDownForOneFrame)
{
    VirtualPad pad;
    kit::ProcessMessages();
    PushButton(pad.Instance(), SDL_CONTROLLER_BUTTON_A, true);
    PushButton(pad.Instance(), SDL_CONTROLLER_BUTTON_A, false);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsGamepadButtonDown(kit::PAD_A));
    // No new event waits for this call, so the latch from the short press has to end here.
    kit::ProcessMessages();
    EXPECT_FALSE(kit::IsGamepadButtonDown(kit::PAD_A));
}

TEST_F(Gamepad, SticksReadMinusOneToOneWithADeadZone)
{
    VirtualPad pad;
    kit::ProcessMessages();
    // The numbers fit a dead zone of 0.2 with the rest stretched to 0..1: -0.6 gives -(0.6 - 0.2)
    // / 0.8 = -0.5, and (0.15, -0.1) is about 0.18 long, so it reads as zero.
    const struct {
        float x, y;      // as pushed
        float rx, ry;    // as read
    } table[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},      {0.15f, -0.1f, 0.0f, 0.0f},   // resting, worn
        {1.0f, 0.0f, 1.0f, 0.0f},      {0.0f, -1.0f, 0.0f, -1.0f},   // full tilt
        {-0.6f, 0.0f, -0.5f, 0.0f},                                  // past the dead zone
        {1.0f, 1.0f, 0.7071f, 0.7071f},                              // a corner is 1 long
    };
    for (const auto& entry : table) {
        SCOPED_TRACE(testing::Message() << entry.x << "," << entry.y);
        pad.SetStick(true, entry.x, entry.y);
        // The right stick is pushed a quarter turn from the left, so mixed-up sticks or axes show.
        pad.SetStick(false, -entry.y, entry.x);
        kit::ProcessMessages();
        const Stick left = Read(kit::PAD_STICK_LEFT), right = Read(kit::PAD_STICK_RIGHT);
        EXPECT_NEAR(left.x, entry.rx, 1e-3f);
        EXPECT_NEAR(left.y, entry.ry, 1e-3f);
        EXPECT_NEAR(right.x, -entry.ry, 1e-3f);
        EXPECT_NEAR(right.y, entry.rx, 1e-3f);
    }
    // Start away from zero, to prove that the refused call still writes both values.
    float x = 5, y = 5;
    EXPECT_EQ(kit::GetGamepadStick(7, &x, &y), -1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(Gamepad, APadPulledOutMidPressIsDroppedAndAnotherPickedUp)
{
    EXPECT_EQ(kit::GetGamepadCount(), 0);
    EXPECT_EQ(Read(kit::PAD_STICK_LEFT).x, 0.0f);

    VirtualPad first;
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetGamepadCount(), 1);
    first.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    first.SetStick(true, 0.0f, -1.0f);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsGamepadButtonDown(kit::PAD_B));

    // Pulled out while held: nothing stays held, nothing walks on.
    first.Unplug();
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetGamepadCount(), 0);
    EXPECT_FALSE(kit::IsGamepadButtonDown(kit::PAD_B));
    EXPECT_EQ(Read(kit::PAD_STICK_LEFT).y, 0.0f);

    // Two at once: a button on either counts, the stick tilted furthest wins.
    VirtualPad second, third;
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetGamepadCount(), 2);
    // The winner's whole position is taken, not a mix: x must be exactly 0 although this pad is
    // pushed to 0.5.
    second.SetStick(true, 0.5f, 0.0f);
    third.SetStick(true, 0.0f, 0.9f);
    third.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsGamepadButtonDown(kit::PAD_A));
    EXPECT_EQ(Read(kit::PAD_STICK_LEFT).x, 0.0f);
    EXPECT_GT(Read(kit::PAD_STICK_LEFT).y, 0.8f);
    third.Unplug();
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetGamepadCount(), 1);
    EXPECT_FALSE(kit::IsGamepadButtonDown(kit::PAD_A));
    // With the stronger pad gone, the other one's held tilt counts again without being pushed
    // anew.
    EXPECT_GT(Read(kit::PAD_STICK_LEFT).x, 0.3f);
}

TEST(GamepadAcrossStarts, APadPluggedInBeforeTheKitStartsIsPickedUpAndClosedAtShutdown)
{
    kit::Config config;
    config.headless = true;
    config.audio = false;
    // The virtual pad needs SDL's joystick support before the kit is there.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.IsPlugged());
    kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = false});
    ASSERT_EQ(kit::Init(config), 0);
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetGamepadCount(), 1);
    // No ProcessMessages follows, so the kit goes into Shutdown without having been given that
    // chance to drop the pad.
    pad.Unplug();
    // Ends all of SDL, the joystick support started here included.
    kit::Shutdown();
    EXPECT_EQ(kit::GetGamepadCount(), 0);
}

} // namespace
