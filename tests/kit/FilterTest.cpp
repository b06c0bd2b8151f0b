// Image filters and the bloom chain they make, checked by reading screens back.
#include <cmath>
#include <numeric>

#include "HeadlessKit.h"

using namespace kittest;

namespace {

// The tests share one pattern: make a source image from known pixels, run a filter into a screen
// of the right size, then read the screen back and compare. GoogleTest creates a new fixture
// object for every test, so each test loads the images and screens it needs itself.
class Filter : public HeadlessKit {};

// An image from a row of colours, one pixel each.
int RowImage(const std::vector<kit::Color>& colours) {
    std::vector<uint8_t> rgba;
    // Flattens the colours to four bytes per pixel in r, g, b, a order. The colour at index i ends
    // up at pixel (i, 0), which is how the tests find a case again in the output.
    for (const kit::Color& c : colours) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return kit::LoadImageFromPixels(rgba.data(), static_cast<int>(colours.size()), 1);
}

TEST_F(Filter, BrightPassKeepsPixelsAtOrAboveThresholdAndBlackensTheRest) {
    struct Case {
        kit::Color in;
        bool kept;
    };
    // The choice is made on a weighted brightness. (255, 255, 120) averages only 210 yet is kept,
    // so a plain mean would be wrong; pure red has a channel at 255 yet is dropped, so the
    // brightest channel would be wrong too.
    const Case cases[] = {
        {{230, 230, 230, 255}, true},    // exactly at the threshold
        {{229, 229, 229, 255}, false},   // one step below
        {{255, 255, 255, 255}, true},
        {{255, 255, 120, 255}, true},    // bright but not white: copied unchanged
        {{255, 0, 0, 255}, false},       // saturated red is dark by luminance
        {{0, 0, 0, 0}, false},           // black made opaque
    };
    std::vector<kit::Color> colours;
    for (const Case& c : cases) colours.push_back(c.in);
    int src = RowImage(colours);
    int dst = kit::LoadScreen(static_cast<int>(colours.size()), 1, true);
    ASSERT_EQ(kit::FilterBrightPass(src, dst, 230), 0);
    Picture out = ReadScreen(dst);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const kit::Color& in = cases[i].in;
        // A kept pixel comes through with its alpha; a rejected one becomes opaque black, even
        // where the input was fully transparent.
        Rgba expected = cases[i].kept ? Rgba{in.r, in.g, in.b, in.a} : Rgba{0, 0, 0, 255};
        EXPECT_EQ(out.At(static_cast<int>(i), 0), expected) << "case " << i;
    }
}

TEST_F(Filter, ShrinkAveragesEachBlock) {
    // 4 x 2 -> 2 x 1: a black/white checker block and a solid grey block.
    const uint8_t pixels[] = {0, 0, 0, 255,   255, 255, 255, 255, 90, 90, 90, 255, 90, 90, 90, 255,
                              255, 255, 255, 255, 0, 0, 0, 255,   90, 90, 90, 255, 90, 90, 90, 255};
    int src = kit::LoadImageFromPixels(pixels, 4, 2);
    int dst = kit::LoadScreen(2, 1, false);
    ASSERT_EQ(kit::FilterShrink(src, dst, 2), 0);
    Picture out = ReadScreen(dst);
    // Two black and two white pixels average 127.5, which may round either way, so this block is
    // compared with a tolerance. The grey block has one value throughout and must come out exact.
    EXPECT_TRUE(Near(out.At(0, 0), {128, 128, 128, 255}));
    EXPECT_EQ(out.At(1, 0), (Rgba{90, 90, 90, 255}));

    // The target must be the source size divided by the factor, here 2 x 1. Any other size is
    // refused, as is a factor of 0.
    int wrongSize = kit::LoadScreen(3, 1, false);
    EXPECT_EQ(kit::FilterShrink(src, wrongSize, 2), -1);
    EXPECT_EQ(kit::FilterShrink(src, dst, 0), -1);
}

TEST_F(Filter, BrightShrinkIsTheBrightPassShrunk) {
    // 8 x 2 in four 2 x 2 blocks: all bright, all dark, mixed, and at the threshold's edge.
    const kit::Color bright{250, 240, 200, 255}, dark{120, 60, 30, 255}, white{255, 255, 255, 255},
        edge{230, 230, 230, 255}, below{229, 229, 229, 255};
    // Read as 2 x 2 blocks across both rows. The third block holds two white and two dark pixels,
    // the fourth two pixels at 230 and two at 229, so half of each survives the threshold.
    const kit::Color rows[2][8] = {{bright, bright, dark, dark, white, dark, edge, below},
                                   {bright, bright, dark, dark, dark, white, below, edge}};
    std::vector<uint8_t> rgba;
    for (const auto& row : rows)
        for (const kit::Color& c : row) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    int src = kit::LoadImageFromPixels(rgba.data(), 8, 2);
    int bright2 = kit::LoadScreen(8, 2, false);
    int twoPasses = kit::LoadScreen(4, 1, false);
    int onePass = kit::LoadScreen(4, 1, false);
    ASSERT_EQ(kit::FilterBrightPass(src, bright2, 230), 0);
    ASSERT_EQ(kit::FilterShrink(bright2, twoPasses, 2), 0);
    // The threshold has to come before the averaging. The mixed block averages to about (188, 158,
    // 143), which is below 230 and would turn black if it were shrunk first; with the dark pixels
    // blackened first it gives about 128, hence the check for more than 100 below.
    ASSERT_EQ(kit::FilterBrightShrink(src, onePass, 230, 2), 0);
    Picture expected = ReadScreen(twoPasses), out = ReadScreen(onePass);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(x, 0), expected.At(x, 0)) << "block " << x;
    EXPECT_EQ(out.At(1, 0), (Rgba{0, 0, 0, 255}));
    EXPECT_GT(out.At(2, 0).r, 100);   // half white, half black

    // `bright2` is 8 x 2, as large as the source, while a factor of 2 asks for 4 x 1.
    EXPECT_EQ(kit::FilterBrightShrink(src, bright2, 230, 2), -1);   // not src size / factor
    EXPECT_EQ(kit::FilterBrightShrink(src, onePass, 230, 0), -1);
}

TEST_F(Filter, GaussBlurSpreadsADotEvenlyAndKeepsItsEnergy) {
    std::vector<kit::Color> colours(41, kit::Color{0, 0, 0, 255});
    // The dot sits in the middle of 41 pixels, with 20 on either side, so a kernel reaching 8
    // never meets the image border and no light is lost there.
    colours[20] = {255, 255, 255, 255};
    int src = RowImage(colours);
    int dst = kit::LoadScreen(41, 1, false);
    ASSERT_EQ(kit::FilterGaussBlur(src, dst, 16, 200), 0);
    Picture out = ReadScreen(dst);
    int total = 0;
    for (int x = 0; x < 41; ++x) total += out.At(x, 0).r;
    // The blur only spreads the light, so the sum should stay at 255. Up to 17 pixels are rounded
    // to whole levels separately, which is what the tolerance of 8 allows for.
    EXPECT_NEAR(total, 255, 8);
    EXPECT_LT(out.At(20, 0).r, 255);
    EXPECT_GT(out.At(20, 0).r, out.At(21, 0).r);
    EXPECT_GT(out.At(22, 0).r, out.At(24, 0).r);
    // Equal distances to the left and right must match exactly; a kernel shifted by half a pixel
    // would fail here.
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(out.At(20 - d, 0), out.At(20 + d, 0)) << d;
    // Nothing beyond the kernel's half width.
    EXPECT_EQ(out.At(11, 0).r, 0);
    EXPECT_EQ(out.At(29, 0).r, 0);
}

TEST_F(Filter, BlurInPlaceChangesTheImageItself) {
    // The pause menu blurs its background capture again on every frame.
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    // Sets every fourth byte, the alpha, making the black image opaque.
    for (int i = 3; i < 16 * 16 * 4; i += 4) pixels[i] = 255;
    // Byte offset of pixel (8, 8): row 8 times 16 pixels plus 8 is pixel 136, times 4 bytes is
    // 544.
    for (int c = 0; c < 3; ++c) pixels[(8 * 16 + 8) * 4 + c] = 255;
    int image = kit::LoadImageFromPixels(pixels.data(), 16, 16);
    ASSERT_EQ(kit::FilterGaussBlurInPlace(image, 8, 1400), 0);
    Picture once = ReadScreen(image);
    EXPECT_LT(once.At(8, 8).r, 255);
    // A diagonal neighbour receives light only if the blur runs along both axes.
    EXPECT_GT(once.At(9, 9).r, 0);
    // Six pixels from the dot. A width of 8 reaches 4 pixels, so the first blur leaves this one
    // black; the second starts from the spread-out result and reaches 8.
    EXPECT_EQ(once.At(14, 8).r, 0);
    // A second blur spreads the first one further.
    ASSERT_EQ(kit::FilterGaussBlurInPlace(image, 8, 1400), 0);
    EXPECT_GT(ReadScreen(image).At(14, 8).r, 0);
}

// The game's bloom: scene -> bright pass 230 and shrink 8 -> Gauss 16/200 -> added back.
struct Bloom {
    // The three screens are loaded when a `Bloom` is created. The small ones are an eighth of the
    // scene, 1920 / 8 = 240 and 1080 / 8 = 135, the only size the shrink by 8 accepts.
    int scene = kit::LoadScreen(1920, 1080, false);
    int small = kit::LoadScreen(240, 135, false);
    int blur = kit::LoadScreen(240, 135, false);

    // Expects the scene to be drawn already and leaves the canvas as the draw target. The ASSERTs
    // return from this method only, so the calling test carries on after a failure here.
    void Compose() const {
        ASSERT_EQ(kit::FilterBrightShrink(scene, small, 230, 8), 0);
        ASSERT_EQ(kit::FilterGaussBlur(small, blur, 16, 200), 0);
        kit::SetDrawTarget(kit::kCanvas);
        kit::DrawImage(0, 0, scene, true);
        // Smooths the eightfold enlargement of the blur, which would otherwise show as 8 x 8
        // blocks.
        kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
        kit::SetBlendMode(kit::BLEND_ADD, 255);
        kit::DrawImageStretched(0, 0, 1920, 1080, blur, false);
        // Blend and draw mode apply to later draws as well, so both are set back; otherwise
        // whatever a test draws next would be added to the canvas.
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::SetDrawMode(kit::DRAWMODE_NEAREST);
    }
};

// A scene of colours that are all darker than the threshold.
void DrawDimScene() {
    // Draws into whatever target is set, so callers choose the scene or the canvas first. No
    // channel exceeds 200 (red peaks at 7 * 28 = 196), which keeps any weighted brightness below
    // 230.
    kit::SetClearColor({30, 20, 10, 0});
    kit::ClearDrawTarget();
    for (int i = 0; i < 8; ++i)
        kit::DrawRect(i * 200, 100 + i * 50, i * 200 + 180, 900, {uint8_t(i * 28), 200, 120, 255}, true);
}

TEST_F(Filter, BloomOfAFrameWithoutBrightPixelsIsTheFrameItself) {
    Bloom bloom;
    ASSERT_EQ(kit::SetDrawTarget(bloom.scene), 0);
    DrawDimScene();
    bloom.Compose();
    Picture composed = PresentAndRead();

    kit::SetDrawTarget(kit::kCanvas);
    DrawDimScene();
    Picture plain = PresentAndRead();
    // With nothing above the threshold the blurred screen is black, and adding black changes no
    // pixel. The match must therefore be exact over the whole frame.
    EXPECT_TRUE(composed.pixels == plain.pixels);
}

TEST_F(Filter, BloomMakesABrightSpotGlowAroundItself) {
    Bloom bloom;
    kit::SetDrawTarget(bloom.scene);
    kit::SetClearColor({0, 0, 0, 0});
    kit::ClearDrawTarget();
    kit::DrawRect(900, 500, 1020, 580, {255, 255, 255, 255}, true);
    bloom.Compose();
    Picture frame = PresentAndRead();
    // White plus its own glow has to stop at 255 and not wrap round.
    EXPECT_EQ(frame.At(960, 540), (Rgba{255, 255, 255, 255}));
    EXPECT_GT(frame.At(960, 600).r, 0);   // 20 pixels below the spot
    // 20 pixels left of the spot are 2.5 pixels on the small screen, well within the 8 that the
    // blur reaches there. The corner checked next is 800 pixels, or 100 small ones, away and must
    // stay black.
    EXPECT_GT(frame.At(880, 540).r, 0);
    EXPECT_EQ(frame.At(100, 100), (Rgba{0, 0, 0, 255}));
}

// The game composes in one call what the two draws of `Bloom::Compose` give.
TEST_F(Filter, DrawImageAddingIsTheCopyThenTheAdditiveDraw) {
    Bloom bloom;
    kit::SetDrawTarget(bloom.scene);
    DrawDimScene();
    kit::DrawRect(900, 500, 1020, 580, {255, 255, 255, 255}, true);   // glow over colours
    bloom.Compose();
    Picture twoDraws = PresentAndRead();

    kit::SetDrawTarget(kit::kCanvas);
    // Clears away the composed frame, so that pixels left over from the two draws cannot pass for
    // the result of the single call.
    kit::SetClearColor({0, 0, 0, 0});
    kit::ClearDrawTarget();
    ASSERT_EQ(kit::DrawImageAdding(0, 0, bloom.scene, bloom.blur), 0);
    Picture onePass = PresentAndRead();
    EXPECT_TRUE(onePass.pixels == twoDraws.pixels);
    EXPECT_GT(onePass.At(960, 600).r, twoDraws.At(100, 100).r);   // the glow is there

    // An invalid handle in either place makes the call fail.
    EXPECT_EQ(kit::DrawImageAdding(0, 0, -1, bloom.blur), -1);
    EXPECT_EQ(kit::DrawImageAdding(0, 0, bloom.scene, -1), -1);
}

} // namespace

namespace {

// Every grey level once, left to right.
int GreyRamp() {
    std::vector<kit::Color> colours;
    // Column v holds grey level v, so the x position of an output pixel is also its input value.
    for (int v = 0; v < 256; ++v) {
        const auto c = static_cast<uint8_t>(v);
        colours.push_back({c, c, c, 255});
    }
    return RowImage(colours);
}

TEST_F(Filter, GammaLiftsTheDarkKeepsBlackAndWhiteAndOneTouchesNothing) {
    const int ramp = GreyRamp();
    // The canvas and a loaded screen are read back by different routes, so both are run through
    // the same checks.
    for (int target : {kit::LoadScreen(256, 1, false), kit::kCanvas}) {
        SCOPED_TRACE(target == kit::kCanvas ? "canvas" : "screen");
        ASSERT_EQ(kit::SetDrawTarget(target), 0);
        kit::ClearDrawTarget();
        kit::DrawImage(0, 0, ramp, false);
        ASSERT_EQ(kit::FilterGammaInPlace(target, 1.0f), 0);
        const Picture before = target == kit::kCanvas ? PresentAndRead() : ReadScreen(target);
        // Gamma 1 must return all 256 levels unchanged. This also shows that drawing and reading
        // back are exact, which the check at gamma 2 builds on.
        for (int v = 0; v < 256; ++v) ASSERT_EQ(before.At(v, 0).r, v) << "gamma 1 changed " << v;

        // The filter overwrites its target, so the ramp is drawn afresh before the second gamma.
        kit::SetDrawTarget(target);
        kit::ClearDrawTarget();
        kit::DrawImage(0, 0, ramp, false);
        ASSERT_EQ(kit::FilterGammaInPlace(target, 2.0f), 0);
        // Filtering in place must leave the caller's draw target as it was.
        EXPECT_EQ(kit::GetDrawTarget(), target);
        const Picture after = target == kit::kCanvas ? PresentAndRead() : ReadScreen(target);
        for (int v = 0; v < 256; ++v) {
            // Gamma 2 raises the level, scaled to 0..1, to the power 1/2. Level 64 becomes 255 *
            // sqrt(64 / 255), about 127.7, so dark tones rise most while 0 and 255 stay put.
            const double expected = 255.0 * std::sqrt(v / 255.0);
            EXPECT_NEAR(after.At(v, 0).r, expected, 1.0) << v;
        }
        EXPECT_EQ(after.At(0, 0), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(after.At(255, 0), (Rgba{255, 255, 255, 255}));
    }
    kit::SetDrawTarget(kit::kCanvas);
    // A gamma of 0 would need the exponent 1/0, so it is refused, like the unknown handle below.
    EXPECT_EQ(kit::FilterGammaInPlace(kit::kCanvas, 0.0f), -1);
    EXPECT_EQ(kit::FilterGammaInPlace(12345, 2.0f), -1);
}

} // namespace
