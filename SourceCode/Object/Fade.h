// A fade or highlight, advanced and drawn by whichever scene or widget owns it.
#pragma once

struct Fade {
    bool active = false;
    float alpha = 0.0f;
    float speed = 80.0f;      // alpha units per second: 0..255 takes about 3.2 s
    bool highlighted = false;
    int highlightAlpha = 150;
};

// One step towards opaque: `active` while alpha is still at or below 255, cleared on the
// first step that finds it past. Alpha is not clamped in the direction of travel.
inline void AdvanceFadeIn(Fade& fade, float dt)
{
    if (fade.alpha <= 255.0f) {
        fade.active = true;
        fade.alpha += dt * fade.speed;
        if (fade.alpha <= 0.0f) fade.alpha = 0.0f;
    } else {
        fade.active = false;
    }
}

// One step towards clear, the mirror of AdvanceFadeIn.
inline void AdvanceFadeOut(Fade& fade, float dt)
{
    if (fade.alpha >= 0.0f) {
        fade.active = true;
        fade.alpha -= dt * fade.speed;
        if (fade.alpha >= 255.0f) fade.alpha = 255.0f;
    } else {
        fade.active = false;
    }
}
