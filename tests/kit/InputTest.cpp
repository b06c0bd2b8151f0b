// Keyboard and mouse through the real event path (SDL events) and through injection; taps
// shorter than a frame; the captured pointer.
#include <SDL2/SDL.h>

#include <algorithm>

#include "HeadlessKit.h"
#include "support/SdlEvents.h"

using namespace kittest;
using namespace sdlevents;

namespace {

class Input : public HeadlessKit {};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

Point Pointer() {
    Point p;
    kit::GetMousePosition(&p.x, &p.y);
    return p;
}

TEST_F(Input, KeysTheGameUsesHaveTheirScanCodeNumbers) {
    const struct {
        SDL_Scancode sdl;
        int key;
    } table[] = {{SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17},
                 {SDL_SCANCODE_E, 18},     {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31},
                 {SDL_SCANCODE_D, 32},     {SDL_SCANCODE_RETURN, 0x1C},
                 {SDL_SCANCODE_UP, 0xC8},  {SDL_SCANCODE_SPACE, 0x39}};
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.key);
        PushKey(entry.sdl, true);
        ASSERT_EQ(kit::ProcessMessages(), 0);
        char keys[256];
        ASSERT_EQ(kit::GetKeyboardState(keys), 0);
        EXPECT_EQ(keys[entry.key], 1);
        EXPECT_EQ(std::count(keys, keys + 256, 1), 1);
        // Held: still down on the next frame without a new event.
        kit::ProcessMessages();
        EXPECT_TRUE(kit::IsKeyDown(entry.key));
        PushKey(entry.sdl, false);
        kit::ProcessMessages();
        EXPECT_FALSE(kit::IsKeyDown(entry.key));
    }
}

TEST_F(Input, InjectionReplacesTheDevicesUntilCleared) {
    PushKey(SDL_SCANCODE_W, true);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsKeyDown(kit::KEY_W));
    EXPECT_EQ(kit::GetMouseButtons(), kit::MOUSE_RIGHT);

    kit::InjectKey(kit::KEY_E, true);
    kit::InjectMouseButtons(kit::MOUSE_LEFT);
    kit::InjectMousePosition(300, 400);
    kit::ProcessMessages();
    EXPECT_FALSE(kit::IsKeyDown(kit::KEY_W));
    EXPECT_TRUE(kit::IsKeyDown(kit::KEY_E));
    EXPECT_EQ(kit::GetMouseButtons() & 1, 1);
    EXPECT_EQ(Pointer(), (Point{300, 400}));

    kit::ClearInjectedInput();
    EXPECT_TRUE(kit::IsKeyDown(kit::KEY_W));
    EXPECT_FALSE(kit::IsKeyDown(kit::KEY_E));
    EXPECT_EQ(kit::GetMouseButtons(), kit::MOUSE_RIGHT);

    // Out-of-range key numbers are refused, never written.
    EXPECT_EQ(kit::InjectKey(256, true), -1);
    EXPECT_EQ(kit::InjectKey(-1, true), -1);
    EXPECT_FALSE(kit::IsKeyDown(256));
    EXPECT_FALSE(kit::IsKeyDown(-1));
}

TEST_F(Input, MousePositionUndoesTheLetterbox) {
    // A 960 x 720 window shows the canvas at half size with 90-point bars above and below.
    kit::SetWindowSize(960, 720);
    kit::ProcessMessages();
    const struct {
        int wx, wy, cx, cy;
    } table[] = {{0, 90, 0, 0}, {480, 360, 960, 540}, {959, 629, 1918, 1078},
                 {100, 0, 200, -180}, {10, 700, 20, 1220}};
    for (const auto& entry : table) {
        SCOPED_TRACE(testing::Message() << entry.wx << "," << entry.wy);
        PushMouseMotion(entry.wx, entry.wy);
        kit::ProcessMessages();
        EXPECT_EQ(Pointer(), (Point{entry.cx, entry.cy}));
    }

    // A warp lands on the window point of the canvas position and reads back unchanged.
    kit::SetMousePosition(960, 540);
    kit::ProcessMessages();
    EXPECT_EQ(Pointer(), (Point{960, 540}));
}

TEST_F(Input, MouseButtonsAreBitsWithLeftFirst) {
    PushMouseButton(SDL_BUTTON_LEFT, true);
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetMouseButtons(), 1);
    PushMouseButton(SDL_BUTTON_MIDDLE, true);
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetMouseButtons(), 1 | 4);
    PushMouseButton(SDL_BUTTON_LEFT, false);
    PushMouseButton(SDL_BUTTON_MIDDLE, false);
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetMouseButtons(), 0);
}

TEST_F(Input, ATapBetweenTwoFramesReadsAsDownForOneFrame) {
    struct Case {
        const char* name;
        void (*tap)();
        bool (*down)();
    };
    const Case cases[] = {
        {"key",
         [] {
             PushKey(SDL_SCANCODE_ESCAPE, true);
             PushKey(SDL_SCANCODE_ESCAPE, false);
         },
         [] {
             char keys[256] = {};
             kit::GetKeyboardState(keys);
             EXPECT_EQ(keys[kit::KEY_ESCAPE], kit::IsKeyDown(kit::KEY_ESCAPE) ? 1 : 0);
             return kit::IsKeyDown(kit::KEY_ESCAPE);
         }},
        {"button",
         [] {
             PushMouseButton(SDL_BUTTON_LEFT, true);
             PushMouseButton(SDL_BUTTON_LEFT, false);
         },
         [] { return kit::GetMouseButtons() == kit::MOUSE_LEFT; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        kit::ProcessMessages();
        EXPECT_TRUE(c.down());
        kit::ProcessMessages();
        EXPECT_FALSE(c.down());
    }
}

TEST_F(Input, TheCapturedPointerMovesByRelativeMotionInWindowPixels) {
    // In every window size, 30 pixels of motion move the pointer 30 canvas pixels; where the
    // pointer sits on the desktop does not matter.
    const struct {
        int width, height;
    } windows[] = {{1920, 1080}, {960, 540}, {1280, 1024}};
    kit::SetCursorEnabled(false);
    ASSERT_TRUE(kit::IsMouseCaptured());
    for (const auto& window : windows) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        kit::SetWindowSize(window.width, window.height);
        kit::ProcessMessages();
        kit::SetMousePosition(960, 540);
        PushMouseMotion(3, 7, 30, -12);
        PushMouseMotion(4, 7, 1, 0);
        kit::ProcessMessages();
        EXPECT_EQ(Pointer(), (Point{991, 528}));
    }
}

TEST_F(Input, ShowingTheCursorOrLosingTheFocusLetsThePointerGo) {
    auto pointerAfterMotion = [](int windowX, int windowY, int xrel) {
        kit::SetMousePosition(960, 540);
        PushMouseMotion(windowX, windowY, xrel, 0);
        kit::ProcessMessages();
        return Pointer().x;
    };
    // Shown: the pointer is where the desktop's is (a 1920 x 1080 window: canvas = window).
    EXPECT_FALSE(kit::IsMouseCaptured());
    EXPECT_EQ(pointerAfterMotion(100, 200, 5), 100);

    kit::SetCursorEnabled(false);
    EXPECT_TRUE(kit::IsMouseCaptured());
    EXPECT_EQ(pointerAfterMotion(100, 200, 5), 965);

    // Hidden but without the focus, the pointer belongs to the desktop: the game sees nothing.
    PushWindowFocus(false);
    kit::ProcessMessages();
    EXPECT_FALSE(kit::IsMouseCaptured());
    EXPECT_EQ(pointerAfterMotion(100, 200, 5), 960);

    PushWindowFocus(true);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::IsMouseCaptured());
    EXPECT_EQ(pointerAfterMotion(100, 200, 5), 965);

    // Shown again: the next frame lets the pointer go where it is.
    kit::SetCursorEnabled(true);
    EXPECT_FALSE(kit::IsMouseCaptured());
    kit::ProcessMessages();
    EXPECT_EQ(Pointer(), (Point{965, 540}));
    EXPECT_EQ(pointerAfterMotion(100, 200, 5), 100);
}

TEST_F(Input, LosingTheFocusReadsForOneFrameEvenWhenItCameBackBeforeIt) {
    EXPECT_FALSE(kit::WasFocusLost());
    PushWindowFocus(false);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::WasFocusLost());
    kit::ProcessMessages();
    EXPECT_FALSE(kit::WasFocusLost());

    // Away and back between two frames (a quick Alt+Tab) still counts.
    PushWindowFocus(false);
    PushWindowFocus(true);
    kit::ProcessMessages();
    EXPECT_TRUE(kit::WasFocusLost());
    PushWindowFocus(true);
    kit::ProcessMessages();
    EXPECT_FALSE(kit::WasFocusLost());
}

TEST_F(Input, KeysAreNamedAsTheLayoutPrintsThem) {
    // The offscreen driver has SDL's US layout.
    const struct {
        int key;
        const char* name;
    } us[] = {{kit::KEY_W, "W"}, {kit::KEY_Q, "Q"}, {kit::KEY_ESCAPE, "Escape"},
              {kit::KEY_SPACE, "Space"}, {kit::KEY_LSHIFT, "Left Shift"}, {kit::KEY_2, "2"},
              {0, ""}, {0x54, ""}, {-1, ""}, {256, ""}};
    for (const auto& entry : us) EXPECT_STREQ(kit::GetKeyLayoutName(entry.key), entry.name) << entry.key;

    // AZERTY's W position types z and its Q position a; a key that types nothing has no name.
    ASSERT_EQ(kit::InjectKeyCharacter(kit::KEY_W, 'z'), 0);
    ASSERT_EQ(kit::InjectKeyCharacter(kit::KEY_Q, 'a'), 0);
    ASSERT_EQ(kit::InjectKeyCharacter(kit::KEY_SEMICOLON, 0xF9), 0);   // u with a grave
    ASSERT_EQ(kit::InjectKeyCharacter(kit::KEY_E, 0), 0);
    EXPECT_EQ(kit::InjectKeyCharacter(256, 'a'), -1);
    EXPECT_EQ(kit::InjectKeyCharacter(kit::KEY_A, 0x110000), -1);
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_W), "Z");
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_Q), "A");
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_SEMICOLON), "\xC3\xB9");
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_E), "");
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_A), "A") << "a key not given keeps the layout's name";

    kit::ClearInjectedInput();
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_W), "W");
    EXPECT_STREQ(kit::GetKeyLayoutName(kit::KEY_E), "E");
}

} // namespace
