// A lamp that is steady for some seconds and flickers for others, at random. With
// "ReducedFlashing" on, each dimming or recovery holds a while, so it never strobes.
#pragma once
#include <cstdint>

#include "Map/LightBase.h"

class BlinkingLight : public LightBase {
public:
    explicit BlinkingLight(Vec3 position);
    void Update(float dt) override;
    void Draw() override;

    // The next period, 1..4 s, from the C runtime's generator reseeded with `seconds` (the
    // run's seed plus the game clock's whole seconds): lights whose periods end in the same
    // second draw the same period.
    static float DrawPeriod(int64_t seconds);

    // Zero timer and period: the first update draws a period at once.
    float period = 0.0f;
    float timer = 0.0f;
    bool flicker = false;
    float sinceChange = 0.0f;   // seconds since `flicker` last changed
};
