// 2D drawing onto the canvas, checked by reading the presented frame back.
#include <algorithm>

#include "HeadlessKit.h"

using namespace kittest;

namespace {

// Draws shapes and images in known colours, presents the frame and compares single pixels with
// values worked out by hand. Blend mode, draw mode and brightness stay set from one draw to the
// next, so the tests put them back where a later draw must not feel them. Rectangles are given by
// two corners, the far edges exclusive, which is why many checks sit on the last pixel inside and
// the first one outside. The small-window tests repeat this with fewer window pixels than canvas
// pixels, still reading in canvas coordinates.
constexpr kit::Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBackground{20, 40, 60, 255};

// Alpha becomes 255 whatever the colour's own is, since a presented frame is compared as opaque.
Rgba AsRgba(kit::Color c) { return {c.r, c.g, c.b, 255}; }

class GraphicsDraw : public HeadlessKit {
protected:
    // The base class goes first: setting the colour and clearing need a running kit.
    void SetUp() override {
        HeadlessKit::SetUp();
        kit::SetClearColor(kBackground);
        kit::ClearDrawTarget();
    }
};

// One blend: src is drawn as an image over a rectangle of dst, with param as the strength.
struct BlendCase {
    const char* name;
    kit::BlendMode mode;
    int param;
    kit::Color src, dst;
    Rgba expected;
};

TEST_F(GraphicsDraw, BlendModesMixSourceIntoDestination) {
    // Worked out for red: alpha 128 gives 20 + (200 - 20) * 128 / 255 = 110, and add 128 gives 20
    // + 200 * 128 / 255 = 120. Strengths outside 0..255 act like the nearest end.
    const BlendCase cases[] = {
        {"none copies", kit::BLEND_NONE, 255, {200, 100, 50, 255}, {20, 40, 60, 255}, {200, 100, 50, 255}},
        {"alpha 128 mixes half", kit::BLEND_ALPHA, 128, {200, 100, 50, 255}, {20, 40, 60, 255}, {110, 70, 55, 255}},
        {"alpha above 255 clamps to opaque", kit::BLEND_ALPHA, 300, {200, 100, 50, 255}, {20, 40, 60, 255}, {200, 100, 50, 255}},
        {"alpha below 0 clamps to invisible", kit::BLEND_ALPHA, -20, {200, 100, 50, 255}, {20, 40, 60, 255}, {20, 40, 60, 255}},
        {"add 128 adds half the source", kit::BLEND_ADD, 128, {200, 100, 50, 255}, {20, 40, 60, 255}, {120, 90, 85, 255}},
        {"add saturates", kit::BLEND_ADD, 255, {200, 200, 200, 255}, {100, 100, 100, 255}, {255, 255, 255, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        int image = SolidImage(8, 8, c.src);
        // The ground is drawn unblended, so it is exactly dst whatever the frame held from the
        // case before.
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::DrawRect(0, 0, 8, 8, c.dst, true);
        kit::SetBlendMode(c.mode, c.param);
        ASSERT_EQ(kit::DrawImage(0, 0, image, false), 0);
        // The mode would otherwise stay on for whatever is drawn next.
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        Rgba got = PresentAndRead().At(4, 4);
        EXPECT_TRUE(Near(got, c.expected)) << got << " expected " << c.expected;
        kit::UnloadHandle(image);
    }
}

// The getter gives back the clamped strength, not the one passed in: 1000 reads as 255 and -3 as
// 0.
TEST_F(GraphicsDraw, BlendParameterIsClampedWhenRead) {
    kit::BlendMode mode;
    int param = 0;
    kit::SetBlendMode(kit::BLEND_ADD, 1000);
    kit::GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, kit::BLEND_ADD);
    EXPECT_EQ(param, 255);
    kit::SetBlendMode(kit::BLEND_ALPHA, -3);
    kit::GetBlendMode(&mode, &param);
    EXPECT_EQ(param, 0);
}

TEST_F(GraphicsDraw, TransparencyHonoursImageAlphaOnlyWhenAsked) {
    // The first pixel is red with alpha 0: invisible when alpha counts, plain red when it does
    // not.
    const uint8_t pixels[] = {255, 0, 0, 0, /**/ 0, 255, 0, 255, /**/ 255, 255, 255, 128};
    int image = kit::LoadImageFromPixels(pixels, 3, 1);
    kit::DrawRect(0, 0, 3, 2, kBlue, true);
    kit::DrawImage(0, 0, image, true);
    kit::DrawImage(0, 1, image, false);
    Picture frame = PresentAndRead();
    EXPECT_EQ(frame.At(0, 0), AsRgba(kBlue));
    EXPECT_EQ(frame.At(1, 0), AsRgba(kGreen));
    // Half-transparent white over blue: red and green get 255 * 128 / 255 = 128, while blue is 255
    // in both and stays.
    EXPECT_TRUE(Near(frame.At(2, 0), {128, 128, 255, 255}));
    // The colour under zero alpha has to survive loading. Multiplied by its alpha, it would read
    // black here.
    EXPECT_EQ(frame.At(0, 1), AsRgba(kRed));
    EXPECT_EQ(frame.At(2, 1), AsRgba(kWhite));
}

TEST_F(GraphicsDraw, ImagesKeepTheirOrientationAtAPointAndStretched) {
    // Four different colours, so a flip or a turn in either direction puts a wrong one in some
    // corner.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255,        // top: red, green
                              0, 0, 255, 255, 255, 255, 255, 255};   // bottom: blue, white
    int image = kit::LoadImageFromPixels(pixels, 2, 2);
    ASSERT_EQ(kit::DrawImage(100, 100, image, false), 0);
    // The last two coordinates are the far corner, not a size: 10..30 by 20..60 is 20 x 40 pixels.
    ASSERT_EQ(kit::DrawImageStretched(10, 20, 30, 60, image, false), 0);
    Picture frame = PresentAndRead();

    EXPECT_EQ(frame.At(100, 100), AsRgba(kRed));
    EXPECT_EQ(frame.At(101, 100), AsRgba(kGreen));
    EXPECT_EQ(frame.At(100, 101), AsRgba(kBlue));
    EXPECT_EQ(frame.At(101, 101), AsRgba(kWhite));
    EXPECT_EQ(frame.At(102, 100), AsRgba(kBackground));

    // Each source pixel becomes a 10 x 20 block; the rectangle's far edges are exclusive.
    EXPECT_EQ(frame.At(10, 20), AsRgba(kRed));
    EXPECT_EQ(frame.At(19, 39), AsRgba(kRed));
    EXPECT_EQ(frame.At(20, 20), AsRgba(kGreen));
    EXPECT_EQ(frame.At(29, 39), AsRgba(kGreen));
    EXPECT_EQ(frame.At(10, 40), AsRgba(kBlue));
    EXPECT_EQ(frame.At(29, 59), AsRgba(kWhite));
    EXPECT_EQ(frame.At(9, 30), AsRgba(kBackground));
    EXPECT_EQ(frame.At(30, 30), AsRgba(kBackground));
    EXPECT_EQ(frame.At(15, 60), AsRgba(kBackground));
}

TEST_F(GraphicsDraw, BilinearModeBlendsNeighboursWhenStretching) {
    const uint8_t pixels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    int image = kit::LoadImageFromPixels(pixels, 2, 1);
    // Each of the two source pixels covers 100 columns. In the default mode the step from black to
    // white is sharp, between columns 99 and 100.
    kit::DrawImageStretched(0, 0, 200, 10, image, false);
    kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
    kit::DrawImageStretched(0, 10, 200, 20, image, false);
    Picture frame = PresentAndRead();
    EXPECT_EQ(frame.At(99, 5).r, 0);
    EXPECT_EQ(frame.At(100, 5).r, 255);
    // Now the source pixels' centres lie at 50 and 150 with a ramp between them, so column 100 is
    // halfway, about 128.
    EXPECT_NEAR(frame.At(100, 15).r, 128, 4);
    EXPECT_LT(frame.At(60, 15).r, frame.At(90, 15).r);
}

TEST_F(GraphicsDraw, RectanglesFillOrOutlineTheirArea) {
    kit::DrawRect(50, 50, 60, 60, kRed, false);
    // This one runs from x 80 back to 70 and must still fill columns 70 to 79.
    kit::DrawRect(80, 50, 70, 60, kGreen, true);   // corners in any order
    Picture frame = PresentAndRead();
    for (auto [x, y] : {std::pair{50, 50}, {59, 50}, {50, 59}, {59, 59}, {55, 50}, {50, 55}})
        EXPECT_EQ(frame.At(x, y), AsRgba(kRed)) << x << "," << y;
    // The first and last points are inside the outline, (51,51) showing that the line is one pixel
    // thick. The other two are just past the far edges.
    for (auto [x, y] : {std::pair{55, 55}, {60, 55}, {55, 60}, {51, 51}})
        EXPECT_EQ(frame.At(x, y), AsRgba(kBackground)) << x << "," << y;
    EXPECT_EQ(frame.At(70, 50), AsRgba(kGreen));
    EXPECT_EQ(frame.At(79, 59), AsRgba(kGreen));
    EXPECT_EQ(frame.At(80, 55), AsRgba(kBackground));
}

TEST_F(GraphicsDraw, TrianglesBlendByVertexAlpha) {
    // The text box's gradient: transparent at the top, solid at the bottom.
    auto v = [](float x, float y, uint8_t a) { return kit::Vertex2D{x, y, {0, 0, 20, a}}; };
    // Two triangles sharing a diagonal make up the box. Alpha depends on height alone, so a row
    // has one shade all the way across.
    const kit::Vertex2D gradient[] = {v(0, 750, 0),    v(1920, 750, 0), v(0, 950, 255),
                                      v(1920, 950, 255), v(0, 950, 255), v(1920, 750, 0)};
    kit::DrawRect(0, 700, 1920, 1000, kWhite, true);
    // At full strength the vertices' alpha alone decides the mix.
    kit::SetBlendMode(kit::BLEND_ALPHA, 255);
    // The 2 counts triangles, not the six vertices.
    ASSERT_EQ(kit::DrawTriangles2D(gradient, 2, true), 0);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
    Picture frame = PresentAndRead();
    EXPECT_EQ(frame.At(960, 740), AsRgba(kWhite));
    EXPECT_TRUE(Near(frame.At(960, 751), {254, 254, 254, 255}, 2));
    // Halfway down, alpha is about one half: white falls to 127, and blue keeps 10 more from the
    // gradient's 20.
    EXPECT_TRUE(Near(frame.At(960, 850), {127, 127, 137, 255}, 3)) << frame.At(960, 850);
    EXPECT_TRUE(Near(frame.At(960, 949), {1, 1, 21, 255}, 2));
    EXPECT_EQ(frame.At(960, 960), AsRgba(kWhite));

    // Without transparency the vertices' alpha is ignored.
    kit::DrawTriangles2D(gradient, 2, false);
    // With alpha this row, near the top, would be almost white.
    EXPECT_EQ(PresentAndRead().At(960, 760), (Rgba{0, 0, 20, 255}));
}

TEST_F(GraphicsDraw, BrightnessScalesEveryDraw) {
    int image = SolidImage(4, 4, kWhite);
    // Each channel is scaled by its own value out of 255, so white comes out as (128, 255, 0).
    kit::SetDrawBrightness(128, 255, 0);
    kit::DrawImage(0, 0, image, false);
    kit::DrawRect(10, 0, 14, 4, kWhite, true);
    // Draws already made keep the brightness they were made with.
    kit::SetDrawBrightness(255, 255, 255);
    Picture frame = PresentAndRead();
    EXPECT_TRUE(Near(frame.At(2, 2), {128, 255, 0, 255}));
    EXPECT_TRUE(Near(frame.At(12, 2), {128, 255, 0, 255}));
}

// A window smaller than the canvas: the frame is drawn with the window's pixels, in the
// canvas's coordinates, and what reads it back still gets it at the canvas's size.
class SmallWindow : public GraphicsDraw {
protected:
    // Sizes the window; the frame after the next Present is drawn with its pixels.
    static void ShowIn(int w, int h) {
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_EQ(kit::SetWindowSize(w, h), 0);
        kit::Present();
        kit::ClearDrawTarget();
    }

    // Coordinates are the canvas's at any window size, so the same call serves for both frames
    // under comparison.
    static void DrawShapes(int picture) {
        kit::DrawRect(200, 150, 900, 600, kRed, true);
        kit::DrawImageStretched(1000, 100, 1800, 500, picture, false);
        kit::DrawRect(300, 700, 1600, 1000, kWhite, false);
        kit::DrawRect(501, 800, 502, 900, kWhite, true);   // a line one pixel wide
    }
};

TEST_F(SmallWindow, AFrameForAHalfSizedWindowIsTheFullFrameScaled) {
    const int picture = SolidImage(4, 4, kGreen);
    DrawShapes(picture);
    const Picture full = PresentAndRead();

    ShowIn(960, 540);
    EXPECT_EQ(kit::GetCanvasWidth(), 1920);
    DrawShapes(picture);
    const Picture half = PresentAndRead();
    ASSERT_EQ(half.width, 1920);
    ASSERT_EQ(half.height, 1080);
    // Only the shapes' edges soften; everything is where its coordinates put it.
    EXPECT_LT(full.ShareDiffering(half, 40, 0, 0, 1920, 1080), 0.02f);
    EXPECT_EQ(half.At(550, 375), AsRgba(kRed));
    EXPECT_EQ(half.At(1400, 300), AsRgba(kGreen));
    EXPECT_EQ(half.At(100, 100), AsRgba(kBackground));
    // ... and it really had half the pixels: the one-pixel line is smeared over two.
    EXPECT_EQ(full.At(501, 850), AsRgba(kWhite));
    // Halved, the line spans 250.5 to 251, half a window pixel, so its white mixes with the
    // background's red of 20 and lands in between.
    EXPECT_LT(half.At(501, 850).r, 250);
    EXPECT_GT(half.At(501, 850).r, 100);

    // A picture of the frame is as large as the canvas.
    const int shot = kit::LoadImageFromCanvas();
    int w = 0, h = 0;
    ASSERT_EQ(kit::GetImageSize(shot, &w, &h), 0);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(ReadScreen(shot).At(550, 375), AsRgba(kRed));

    // Back in a window the canvas's size, frames are exact again.
    ShowIn(1920, 1080);
    DrawShapes(picture);
    EXPECT_EQ(PresentAndRead().At(501, 850), AsRgba(kWhite));
}

// An outline stays whole at any scale: a one-pixel edge falling between two rows of a
// slightly smaller canvas would vanish.
TEST_F(SmallWindow, OutlinesKeepEveryEdgeInASlightlySmallerWindow) {
    ShowIn(1824, 1026);
    kit::SetClearColor({0, 0, 0, 255});
    kit::ClearDrawTarget();
    // At a scale of 1824 / 1920 = 0.95 an edge is thinner than a window pixel. Each square starts
    // one row lower, and as 20 rows scale to exactly 19, the tops go through every position an
    // edge can have between two window rows.
    for (int i = 0; i < 20; ++i)
        kit::DrawRect(40 + 90 * i, 100 + i, 100 + 90 * i, 160 + i, kWhite, false);
    const Picture frame = PresentAndRead();
    // Scaling may shift or soften an edge, so the brightest pixel within two of the expected place
    // counts.
    auto brightestAround = [&](int x, int y) {
        int most = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) most = std::max(most, frame.At(x + dx, y + dy).r);
        return most;
    };
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const int left = 40 + 90 * i, top = 100 + i;
        EXPECT_GT(brightestAround(left + 30, top), 100) << "top";
        // The squares are 60 wide and high with exclusive far edges, so the last row and column
        // are at 59.
        EXPECT_GT(brightestAround(left + 30, top + 59), 100) << "bottom";
        EXPECT_GT(brightestAround(left, top + 30), 100) << "left";
        EXPECT_GT(brightestAround(left + 59, top + 30), 100) << "right";
    }
}

} // namespace
