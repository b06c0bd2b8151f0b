#include "Map/BlinkingLight.h"

#include "App/RunSeed.h"
#include "Menu/Settings.h"
#include "kit/Light.h"
#include "kit/Model.h"
#include "kit/Time.h"

namespace {
constexpr kit::ColorF kDimmedBulb{0.8f, 0.8f, 0.8f, 0.8f};
constexpr float kDimming = 0.001f;
// Changes at least this far apart make no more than three in any second.
constexpr float kCalmHold = 0.4f;
} // namespace

BlinkingLight::BlinkingLight(Vec3 where) : LightBase(where)
{
    kit::SetModelPosition(model, position);
    ColourBulb(colour);
}

float BlinkingLight::DrawPeriod(int64_t seconds)
{
    // The classic linear congruential generator, seeded anew before each draw.
    uint32_t state = static_cast<uint32_t>(seconds);
    state = state * 214013u + 2531011u;
    const uint32_t r = (state >> 16) & 0x7fffu;
    return static_cast<float>(r % 4 + 1);
}

void BlinkingLight::Update(float dt)
{
    timer += dt;
    if (timer >= period) {
        timer = 0.0f;
        // The run's seed and the game clock's second: a run repeats, and lamps whose periods
        // end in the same second still draw the same.
        period = DrawPeriod(static_cast<int64_t>(GetRunSeed()) + kit::GetTimeMs() / 1000);
    }
    sinceChange += dt;
    const bool wanted = period <= 1.0f ? !flicker : false;
    if (wanted != flicker && (sinceChange >= kCalmHold || !Settings::Get()->reducedFlashing)) {
        flicker = wanted;
        sinceChange = 0.0f;
    }
    if (flicker) {
        SetAttenuation(baseAttenuation + kDimming);
        ColourBulb(kDimmedBulb);
    } else {
        SetAttenuation(baseAttenuation);
        ColourBulb(colour);
    }
    ApplyBrightness();
}

void BlinkingLight::Draw() { DrawModel(); }
