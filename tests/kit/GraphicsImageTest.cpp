// Image and screen handles: loading, capture round trips, and what bad handles and bad files do.
#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessKit.h"
#include "support/TestFiles.h"

using namespace kittest;
namespace fs = std::filesystem;

namespace {

// Moves pictures between files, memory, screens and the canvas, and compares them pixel by pixel.
// Captures are taken from the last presented frame, so the tests present first and often draw
// something else afterwards to show that it stays out. Files go to a scratch folder. Failing calls
// report -1 and must leave the kit as it was, with no handle added and the draw target unchanged.
class GraphicsImage : public HeadlessKit {
protected:
    ScratchFolder scratch{"tavok-image"};
    // Refers into scratch, so it has to be declared after it: members are initialised in the order
    // they are declared.
    const fs::path& dir = scratch.path;

    std::string Write(const char* name, const std::string& bytes) const {
        std::string path = (dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GraphicsImage, CanvasCaptureSurvivesAPngRoundTrip) {
    kit::SetClearColor({10, 20, 30, 0});
    kit::ClearDrawTarget();
    kit::DrawRect(100, 50, 140, 70, {250, 10, 10, 255}, true);
    kit::DrawRect(120, 60, 200, 90, {10, 250, 10, 255}, false);
    Picture original = PresentAndRead();

    // Drawing after the present must not reach the capture of the presented frame.
    kit::DrawRect(0, 0, 1920, 1080, {255, 255, 255, 255}, true);
    std::string path = (dir / "capture.png").string();
    // Left, top, right and bottom, the last two exclusive: 210 - 90 = 120 wide and 100 - 40 = 60
    // high.
    ASSERT_EQ(kit::SaveCanvasPng(90, 40, 210, 100, path.c_str()), 0);

    int image = kit::LoadImage(path.c_str());
    ASSERT_NE(image, -1);
    int w = 0, h = 0;
    ASSERT_EQ(kit::GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 60);
    kit::ClearDrawTarget();
    // Drawn back at the corner it was cut from, so both frames can be compared at the same
    // coordinates.
    kit::DrawImage(90, 40, image, true);
    Picture reloaded = PresentAndRead();
    for (int y = 40; y < 100; ++y)
        for (int x = 90; x < 210; ++x)
            ASSERT_EQ(reloaded.At(x, y), original.At(x, y)) << x << "," << y;
}

// The pause capture: the image is made from the presented frame at once, and the file, written
// on the kit's thread, holds the same frame.
TEST_F(GraphicsImage, CanvasImageAndBackgroundSaveHoldThePresentedFrame) {
    kit::SetClearColor({10, 20, 30, 0});
    kit::ClearDrawTarget();
    kit::DrawRect(100, 50, 140, 70, {250, 10, 10, 255}, true);
    Picture original = PresentAndRead();
    kit::DrawRect(0, 0, 1920, 1080, {255, 255, 255, 255}, true);   // not presented

    int image = kit::LoadImageFromCanvas();
    ASSERT_NE(image, -1);
    std::string path = (dir / "background.png").string();
    // 0 means the save was accepted, not that the file is written: the save into a missing folder
    // below is accepted too.
    ASSERT_EQ(kit::SaveCanvasPngInBackground(90, 40, 210, 100, path.c_str()), 0);
    // Later saves do not disturb the first, and one that cannot be written leaves nothing.
    EXPECT_EQ(kit::SaveCanvasPngInBackground(0, 0, 10, 10, (dir / "no/such/folder.png").string().c_str()), 0);
    // An empty area or a null path is refused at once, unlike a folder that turns out to be
    // missing only when the file is written.
    EXPECT_EQ(kit::SaveCanvasPngInBackground(10, 10, 10, 50, (dir / "empty.png").string().c_str()), -1);
    EXPECT_EQ(kit::SaveCanvasPngInBackground(0, 0, 10, 10, nullptr), -1);
    // Before this returns, the files may not be there or may be incomplete, so nothing below may
    // move above it.
    kit::WaitForBackgroundSaves();
    EXPECT_FALSE(fs::exists(dir / "no/such/folder.png"));
    int saved = kit::LoadImage(path.c_str());
    ASSERT_NE(saved, -1);

    struct Placed {
        int picture, x, y;
    };
    // The image holds the whole canvas and goes to the origin. The file holds only the saved area
    // and goes to that area's corner.
    for (const Placed& p : {Placed{image, 0, 0}, Placed{saved, 90, 40}}) {
        kit::ClearDrawTarget();
        kit::DrawImage(p.x, p.y, p.picture, true);
        Picture shown = PresentAndRead();
        for (int y = 40; y < 100; ++y)
            for (int x = 90; x < 210; ++x)
                ASSERT_EQ(shown.At(x, y), original.At(x, y)) << x << "," << y;
    }
}

TEST_F(GraphicsImage, ShutdownWritesTheBackgroundSavesStillQueued) {
    kit::Present();
    std::string path = (dir / "last.png").string();
    ASSERT_EQ(kit::SaveCanvasPngInBackground(0, 0, 1920, 1080, path.c_str()), 0);
    // Called without waiting for the save, so Shutdown itself has to see it finished.
    kit::Shutdown();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(kit::LoadImageFromCanvas(), -1) << "no frame without the kit";
    // Started again so that whatever runs after this test's body finds the kit running.
    ASSERT_EQ(kit::Init(config), 0);
}

TEST_F(GraphicsImage, CaptureAreaIsClippedAndFailuresReportMinusOne) {
    kit::Present();
    std::string clipped = (dir / "clipped.png").string();
    // Only the part on the canvas is saved: 1900 to 1920 and 1060 to 1080, so 20 x 20.
    ASSERT_EQ(kit::SaveCanvasPng(1900, 1060, 2000, 2000, clipped.c_str()), 0);
    int image = kit::LoadImage(clipped.c_str());
    int w = 0, h = 0;
    kit::GetImageSize(image, &w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 20);

    EXPECT_EQ(kit::SaveCanvasPng(10, 10, 10, 50, (dir / "empty.png").string().c_str()), -1);
    EXPECT_EQ(kit::SaveCanvasPng(0, 0, 10, 10, (dir / "no/such/folder.png").string().c_str()), -1);
    EXPECT_EQ(kit::SaveCanvasPng(0, 0, 10, 10, nullptr), -1);
}

TEST_F(GraphicsImage, MissingOrCorruptPicturesGiveMinusOne) {
    int good = SolidImage(3, 3, {1, 2, 3, 255});
    kit::Present();
    std::string valid = (dir / "valid.png").string();
    ASSERT_EQ(kit::SaveCanvasPng(0, 0, 16, 16, valid.c_str()), 0);
    std::string png = ReadFile(valid);
    std::string hugeHeader = png;
    // PNG stores both sizes with the highest byte first, at offsets 16 and 20. The saved 16
    // becomes 0x7f000010, which is 2130706448.
    hugeHeader[16] = hugeHeader[20] = '\x7f';   // IHDR width and height near 2^31

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not a picture at all"},
        {"signature only", png.substr(0, 8)},
        {"truncated", png.substr(0, png.size() / 2)},
        {"huge size claimed", hugeHeader},
    };
    // Taken after the good image is loaded, so the failures below have to leave the count exactly
    // here.
    int liveBefore = kit::GetLiveHandleCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::LoadImage(Write("bad.png", c.bytes).c_str()), -1);
        // The same bytes from memory must be refused just as they are from a file.
        EXPECT_EQ(kit::LoadImageFromMemory(c.bytes.data(), static_cast<int>(c.bytes.size())), -1);
    }
    EXPECT_EQ(kit::LoadImage((dir / "missing.png").string().c_str()), -1);
    EXPECT_EQ(kit::LoadImage(nullptr), -1);
    EXPECT_EQ(kit::LoadImageFromPixels(nullptr, 4, 4), -1);
    const uint8_t pixel[4] = {};
    EXPECT_EQ(kit::LoadImageFromPixels(pixel, 0, 1), -1);
    EXPECT_EQ(kit::LoadScreen(-1, 10, false), -1);
    EXPECT_EQ(kit::GetLiveHandleCount(), liveBefore);
    // Comes after the count, as it adds a handle. The failures before it must not keep a valid
    // file from loading.
    EXPECT_NE(kit::LoadImage(valid.c_str()), -1);
    // Either size pointer may be null.
    EXPECT_EQ(kit::GetImageSize(good, nullptr, nullptr), 0);
}

TEST_F(GraphicsImage, BadAndReleasedHandlesDoNothing) {
    int image = SolidImage(4, 4, {255, 255, 255, 255});
    int screen = kit::LoadScreen(8, 8, false);
    ASSERT_EQ(kit::UnloadHandle(image), 0);
    // The screen is made the target so that it is released while in use.
    ASSERT_EQ(kit::SetDrawTarget(screen), 0);
    ASSERT_EQ(kit::UnloadHandle(screen), 0);
    EXPECT_EQ(kit::GetDrawTarget(), kit::kCanvas);   // a released target falls back

    kit::SetClearColor({5, 6, 7, 0});
    kit::ClearDrawTarget();
    uint8_t buffer[8 * 8 * 4];
    int w = 0;
    // A failure value, two released handles and a number not handed out, all to be refused alike.
    for (int bad : {-1, image, screen, 999999}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kit::DrawImage(0, 0, bad, false), -1);
        EXPECT_EQ(kit::DrawImageStretched(0, 0, 100, 100, bad, false), -1);
        EXPECT_EQ(kit::GetImageSize(bad, &w, &w), -1);
        EXPECT_EQ(kit::SetDrawTarget(bad), -1);
        EXPECT_EQ(kit::FilterBrightPass(bad, bad, 230), -1);
        EXPECT_EQ(kit::FilterShrink(bad, bad, 1), -1);
        EXPECT_EQ(kit::FilterGaussBlur(bad, bad, 16, 200), -1);
        EXPECT_EQ(kit::FilterGaussBlurInPlace(bad, 16, 200), -1);
        EXPECT_EQ(kit::ReadScreenPixels(bad, buffer), -1);
        EXPECT_EQ(kit::UnloadHandle(bad), -1);
    }
    EXPECT_EQ(kit::GetDrawTarget(), kit::kCanvas);
    // The stretched draws above would have covered this pixel, so the clear colour shows that they
    // drew nothing.
    EXPECT_EQ(PresentAndRead().At(50, 50), (Rgba{5, 6, 7, 255}));
    // Numbers are never reused, so the dead handle cannot name a new image.
    EXPECT_NE(SolidImage(4, 4, {}), image);
}

TEST_F(GraphicsImage, ScreensAreDrawTargetsWithOrWithoutAlpha) {
    int opaque = kit::LoadScreen(4, 4, false);
    int clear = kit::LoadScreen(4, 4, true);
    for (int screen : {opaque, clear}) {
        ASSERT_EQ(kit::SetDrawTarget(screen), 0);
        kit::SetClearColor({0, 0, 0, 0});
        kit::ClearDrawTarget();
        kit::DrawRect(1, 1, 3, 3, {200, 100, 0, 255}, true);
    }
    // A screen without alpha reads as opaque even though it was cleared with alpha 0.
    EXPECT_EQ(ReadScreen(opaque).At(0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ReadScreen(clear).At(0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ReadScreen(clear).At(1, 2), (Rgba{200, 100, 0, 255}));

    // Drawn onto the canvas with transparency, only the screen with alpha lets it through.
    kit::SetDrawTarget(kit::kCanvas);
    kit::SetClearColor({0, 0, 255, 0});
    kit::ClearDrawTarget();
    kit::DrawImage(0, 0, opaque, true);
    kit::DrawImage(10, 0, clear, true);
    Picture frame = PresentAndRead();
    EXPECT_EQ(frame.At(0, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(frame.At(10, 0), (Rgba{0, 0, 255, 255}));
    // Pixel (1, 2) of the screen drawn at x 10, inside its filled square.
    EXPECT_EQ(frame.At(11, 2), (Rgba{200, 100, 0, 255}));
}

} // namespace
