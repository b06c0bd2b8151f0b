// The kit's life: start, message processing, close, the clock, and logic-only runs.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessKit.h"

using namespace kittest;

namespace {

// The tests below begin with a kit the base has already started from `config`, drawing on and the
// virtual clock at zero.
class Window : public HeadlessKit {};

TEST_F(Window, MessagesReportZeroUntilTheWindowIsClosed) {
    EXPECT_EQ(kit::ProcessMessages(), 0);
    EXPECT_FALSE(kit::IsCloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so nothing changes until ProcessMessages next drains
    // that queue.
    SDL_PushEvent(&quit);
    EXPECT_NE(kit::ProcessMessages(), 0);
    EXPECT_TRUE(kit::IsCloseRequested());
    // The queue holds no second quit event by now: the request itself has to persist for the
    // result to stay non-zero.
    EXPECT_NE(kit::ProcessMessages(), 0);
}

TEST_F(Window, ShutdownEndsTheLoopAndReleasesEveryHandle) {
    int image = SolidImage(2, 2, {});
    // Left pending across the shutdown on purpose, so that the restart below has an old request to
    // forget.
    kit::RequestClose();
    EXPECT_NE(kit::ProcessMessages(), 0);
    kit::Shutdown();
    kit::Shutdown();   // harmless twice
    EXPECT_FALSE(kit::IsInitialized());
    EXPECT_NE(kit::ProcessMessages(), 0);
    EXPECT_EQ(kit::GetLiveHandleCount(), 0);

    ASSERT_EQ(kit::Init(config), 0);
    EXPECT_EQ(kit::ProcessMessages(), 0);   // a new start forgets the old close request
    EXPECT_FALSE(kit::IsVirtualClock()) << "the test settings served one start only";
    // The handle came from the first start and no image has been loaded since, so it must not
    // resolve in the new one.
    EXPECT_EQ(kit::GetImageSize(image, nullptr, nullptr), -1);
}

TEST_F(Window, SecondInitIsRefusedAndLeavesTheKitRunning) {
    int image = SolidImage(2, 2, {});
    EXPECT_EQ(kit::Init(config), -1);
    EXPECT_TRUE(kit::IsInitialized());
    // The image loaded before the refused call still answers, which shows that the failed Init did
    // not reset the handles.
    EXPECT_EQ(kit::GetImageSize(image, nullptr, nullptr), 0);
}

TEST_F(Window, VirtualClockMovesOnlyWhenAdvanced) {
    EXPECT_TRUE(kit::IsVirtualClock());
    EXPECT_EQ(kit::GetTimeMs(), 0);
    kit::ProcessMessages();
    EXPECT_EQ(kit::GetTimeMs(), 0);
    kit::AdvanceVirtualClock(16);
    kit::AdvanceVirtualClock(17);
    // A refused step leaves the time alone: 16 + 17 stays 33 rather than becoming -17.
    EXPECT_EQ(kit::AdvanceVirtualClock(-50), -1);   // the clock never runs backwards
    EXPECT_EQ(kit::GetTimeMs(), 33);
}

TEST_F(Window, F11AndAltEnterToggleFullscreen) {
    // Sends a key-down only and processes it at once, so each toggle has taken effect before the
    // next check.
    auto press = [](SDL_Scancode code, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
        kit::ProcessMessages();
    };
    ASSERT_FALSE(kit::IsFullscreenEnabled());
    press(SDL_SCANCODE_F11, KMOD_NONE);
    EXPECT_TRUE(kit::IsFullscreenEnabled());
    press(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(kit::IsFullscreenEnabled());
    // Enter without Alt must do nothing. The window is out of fullscreen here, so a wrong toggle
    // would show up as true.
    press(SDL_SCANCODE_RETURN, KMOD_NONE);
    EXPECT_FALSE(kit::IsFullscreenEnabled());
}

TEST_F(Window, IconIsAnyPictureFileOfAnIconsSize) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tavok-icon-" + std::to_string(getpid()));
    fs::create_directories(dir);
    kit::ClearDrawTarget();
    kit::Present();
    const std::string icon = (dir / "icon.png").string();
    const std::string wide = (dir / "wide.png").string();
    const std::string text = (dir / "icon.txt").string();
    ASSERT_EQ(kit::SaveCanvasPng(0, 0, 32, 32, icon.c_str()), 0);
    // Only the width is excessive, at 1100 by 8, so a check on the height alone would let this one
    // through.
    ASSERT_EQ(kit::SaveCanvasPng(0, 0, 1100, 8, wide.c_str()), 0);
    std::ofstream(text) << "not a picture";
    struct Case {
        const char* path;
        int expected;
    };
    // The paths are borrowed from the strings above, which must outlive this table.
    const Case cases[] = {
        {icon.c_str(), 0},
        {nullptr, -1},
        {"no/such/icon.png", -1},
        {text.c_str(), -1},
        {wide.c_str(), -1},   // no system shows an icon that large; a damaged header may claim it
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::SetWindowIcon(c.path), c.expected) << (c.path ? c.path : "nullptr");
    // The same file was accepted above, so only the missing window can explain the refusal. The
    // folder is removed afterwards, or a missing file would give -1 as well.
    kit::Shutdown();
    EXPECT_EQ(kit::SetWindowIcon(icon.c_str()), -1);   // no window
    fs::remove_all(dir);
}

class LogicOnly : public HeadlessKit {
protected:
    // Changes the setting in the constructor, which GoogleTest runs before SetUp; the kit must not
    // have been started from `config` before this point.
    LogicOnly() { config.drawing = false; }
};

TEST_F(LogicOnly, RunsWithoutGraphicsAndKeepsHandlesWorking) {
    EXPECT_FALSE(kit::IsDrawingEnabled());
    int image = SolidImage(3, 2, {1, 2, 3, 255});
    ASSERT_NE(image, -1);
    int w = 0, h = 0;
    EXPECT_EQ(kit::GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    int screen = kit::LoadScreen(16, 16, false);
    ASSERT_NE(screen, -1);
    EXPECT_EQ(kit::SetDrawTarget(screen), 0);
    kit::ClearDrawTarget();
    EXPECT_EQ(kit::DrawImage(0, 0, image, true), 0);
    // Without drawing, a valid handle still reports success and a bad one is still refused, so
    // handle mistakes show up in logic-only runs too.
    EXPECT_EQ(kit::DrawImage(0, 0, -1, true), -1);
    EXPECT_EQ(kit::FilterGaussBlur(screen, screen, 16, 200), 0);
    kit::Present();
    // Four bytes for each of the 16 by 16 pixels. The buffer stays uninitialised because the read
    // is expected to fail.
    uint8_t pixels[16 * 16 * 4];
    EXPECT_EQ(kit::ReadScreenPixels(screen, pixels), -1);   // nothing was drawn to read
    EXPECT_EQ(kit::ProcessMessages(), 0);
}

} // namespace
