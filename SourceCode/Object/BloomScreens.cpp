/*
 * Allocates three screens once and reuses them. In a frame with bloom, Redirect must come before
 * the world is drawn and Compose after it, because Compose reads what the scene screen has
 * gathered.
 */
#include "Object/BloomScreens.h"
#include <initializer_list>
#include "kit/Graphics.h"
#include "kit/Handle.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
// Divides both sides, so the two small screens are 240 by 135.
constexpr int kShrink = 8;
constexpr int kBrightThreshold = 230;
constexpr int kBlurPixelWidth = 16;
} // namespace

BloomScreens::BloomScreens()
    : sceneScreen(kit::LoadScreen(kWidth, kHeight, false)),
      smallScreen(kit::LoadScreen(kWidth / kShrink, kHeight / kShrink, false)),
      blurScreen(kit::LoadScreen(kWidth / kShrink, kHeight / kShrink, false))
{
}

BloomScreens::~BloomScreens()
{
    for (int screen : {sceneScreen, smallScreen, blurScreen}) {
        kit::UnloadHandle(screen);
    }
}

void BloomScreens::Redirect()
{
    kit::SetDrawTarget(sceneScreen);
}

void BloomScreens::Compose()
{
    kit::FilterBrightShrink(sceneScreen, smallScreen, kBrightThreshold, kShrink);
    kit::FilterGaussBlur(smallScreen, blurScreen, kBlurPixelWidth, blurStrength);
    // Both filters must have run, and the target must leave sceneScreen before that screen is
    // drawn from.
    kit::SetDrawTarget(kit::kCanvas);
    kit::DrawImageAdding(0, 0, sceneScreen, blurScreen);
}
