// Image filters and the bloom chain they make, checked by reading screens back.
#include <numeric>

#include "HeadlessKit.h"

using namespace kittest;

namespace {

class Filter : public HeadlessKit {};

// An image from a row of colours, one pixel each.
int RowImage(const std::vector<kit::Color>& colours) {
    std::vector<uint8_t> rgba;
    for (const kit::Color& c : colours) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return kit::LoadImageFromPixels(rgba.data(), static_cast<int>(colours.size()), 1);
}

TEST_F(Filter, BrightPassKeepsPixelsAtOrAboveThresholdAndBlackensTheRest) {
    struct Case {
        kit::Color in;
        bool kept;
    };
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
    EXPECT_TRUE(Near(out.At(0, 0), {128, 128, 128, 255}));
    EXPECT_EQ(out.At(1, 0), (Rgba{90, 90, 90, 255}));

    int wrongSize = kit::LoadScreen(3, 1, false);
    EXPECT_EQ(kit::FilterShrink(src, wrongSize, 2), -1);
    EXPECT_EQ(kit::FilterShrink(src, dst, 0), -1);
}

TEST_F(Filter, GaussBlurSpreadsADotEvenlyAndKeepsItsEnergy) {
    std::vector<kit::Color> colours(41, kit::Color{0, 0, 0, 255});
    colours[20] = {255, 255, 255, 255};
    int src = RowImage(colours);
    int dst = kit::LoadScreen(41, 1, false);
    ASSERT_EQ(kit::FilterGaussBlur(src, dst, 16, 200), 0);
    Picture out = ReadScreen(dst);
    int total = 0;
    for (int x = 0; x < 41; ++x) total += out.At(x, 0).r;
    EXPECT_NEAR(total, 255, 8);
    EXPECT_LT(out.At(20, 0).r, 255);
    EXPECT_GT(out.At(20, 0).r, out.At(21, 0).r);
    EXPECT_GT(out.At(22, 0).r, out.At(24, 0).r);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(out.At(20 - d, 0), out.At(20 + d, 0)) << d;
    // Nothing beyond the kernel's half width.
    EXPECT_EQ(out.At(11, 0).r, 0);
    EXPECT_EQ(out.At(29, 0).r, 0);
}

TEST_F(Filter, BlurInPlaceChangesTheImageItself) {
    // The pause menu blurs its background capture again on every frame.
    std::vector<uint8_t> pixels(16 * 16 * 4, 0);
    for (int i = 3; i < 16 * 16 * 4; i += 4) pixels[i] = 255;
    for (int c = 0; c < 3; ++c) pixels[(8 * 16 + 8) * 4 + c] = 255;
    int image = kit::LoadImageFromPixels(pixels.data(), 16, 16);
    ASSERT_EQ(kit::FilterGaussBlurInPlace(image, 8, 1400), 0);
    Picture once = ReadScreen(image);
    EXPECT_LT(once.At(8, 8).r, 255);
    EXPECT_GT(once.At(9, 9).r, 0);
    EXPECT_EQ(once.At(14, 8).r, 0);
    // A second blur spreads the first one further.
    ASSERT_EQ(kit::FilterGaussBlurInPlace(image, 8, 1400), 0);
    EXPECT_GT(ReadScreen(image).At(14, 8).r, 0);
}

// The game's bloom: scene -> bright pass 230 -> shrink 8 -> Gauss 16/200 -> added back.
struct Bloom {
    int scene = kit::LoadScreen(1920, 1080, false);
    int bright = kit::LoadScreen(1920, 1080, false);
    int small = kit::LoadScreen(240, 135, false);
    int blur = kit::LoadScreen(240, 135, false);

    void Compose() const {
        ASSERT_EQ(kit::FilterBrightPass(scene, bright, 230), 0);
        ASSERT_EQ(kit::FilterShrink(bright, small, 8), 0);
        ASSERT_EQ(kit::FilterGaussBlur(small, blur, 16, 200), 0);
        kit::SetDrawTarget(kit::kCanvas);
        kit::DrawImage(0, 0, scene, true);
        kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
        kit::SetBlendMode(kit::BLEND_ADD, 255);
        kit::DrawImageStretched(0, 0, 1920, 1080, blur, false);
        kit::SetBlendMode(kit::BLEND_NONE, 255);
        kit::SetDrawMode(kit::DRAWMODE_NEAREST);
    }
};

// A scene of colours that are all darker than the threshold.
void DrawDimScene() {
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
    EXPECT_EQ(frame.At(960, 540), (Rgba{255, 255, 255, 255}));
    EXPECT_GT(frame.At(960, 600).r, 0);   // 20 pixels below the spot
    EXPECT_GT(frame.At(880, 540).r, 0);
    EXPECT_EQ(frame.At(100, 100), (Rgba{0, 0, 0, 255}));
}

} // namespace
