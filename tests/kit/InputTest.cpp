// Keyboard and mouse through the real event path (SDL events) and through injection.
#include <SDL2/SDL.h>

#include <algorithm>

#include "HeadlessKit.h"

using namespace kittest;

namespace {

class Input : public HeadlessKit {};

void PushKey(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
}

void PushMouseMotion(int windowX, int windowY) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = windowX;
    event.motion.y = windowY;
    SDL_PushEvent(&event);
}

void PushMouseButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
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
    int x = 0, y = 0;
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 400);

    kit::ClearInjectedInput();
    EXPECT_TRUE(kit::IsKeyDown(kit::KEY_W));
    EXPECT_FALSE(kit::IsKeyDown(kit::KEY_E));
    EXPECT_EQ(kit::GetMouseButtons(), kit::MOUSE_RIGHT);

    // Out-of-range key numbers are ignored, never written.
    kit::InjectKey(256, true);
    kit::InjectKey(-1, true);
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
        int x = 0, y = 0;
        kit::GetMousePosition(&x, &y);
        EXPECT_EQ(x, entry.cx);
        EXPECT_EQ(y, entry.cy);
    }

    // A warp lands on the window point of the canvas position and reads back unchanged.
    kit::SetMousePosition(960, 540);
    kit::ProcessMessages();
    int x = 0, y = 0;
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 960);
    EXPECT_EQ(y, 540);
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

} // namespace
