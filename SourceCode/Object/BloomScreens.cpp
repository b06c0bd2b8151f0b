#include "Object/BloomScreens.h"
#include <initializer_list>
#include "kit/Graphics.h"
#include "kit/Handle.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kShrink = 8;
constexpr int kBrightThreshold = 230;
constexpr int kBlurPixelWidth = 16;
} // namespace

BloomScreens::BloomScreens()
    : sceneScreen(kit::LoadScreen(kWidth, kHeight, false)),
      brightScreen(kit::LoadScreen(kWidth, kHeight, false)),
      smallScreen(kit::LoadScreen(kWidth / kShrink, kHeight / kShrink, false)),
      blurScreen(kit::LoadScreen(kWidth / kShrink, kHeight / kShrink, false))
{
}

BloomScreens::~BloomScreens()
{
    for (int screen : {sceneScreen, brightScreen, smallScreen, blurScreen}) {
        kit::UnloadHandle(screen);
    }
}

void BloomScreens::Redirect()
{
    kit::SetDrawTarget(sceneScreen);
}

void BloomScreens::Compose()
{
    kit::FilterBrightPass(sceneScreen, brightScreen, kBrightThreshold);
    kit::FilterShrink(brightScreen, smallScreen, kShrink);
    kit::FilterGaussBlur(smallScreen, blurScreen, kBlurPixelWidth, blurStrength);
    kit::SetDrawTarget(kit::kCanvas);
    kit::DrawImage(0, 0, sceneScreen, true);
    kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
    kit::SetBlendMode(kit::BLEND_ADD, 255);
    kit::DrawImageStretched(0, 0, kWidth, kHeight, blurScreen, false);
    kit::SetBlendMode(kit::BLEND_NONE, 255);
    kit::SetDrawMode(kit::DRAWMODE_NEAREST);
}
