// A fade or highlight, advanced and drawn by whichever scene or widget owns it.
#pragma once

struct Fade {
    bool active = false;
    float alpha = 0.0f;
    float speed = 80.0f;      // alpha units per second: 0..255 takes about 3.2 s
    bool highlighted = false;
    int highlightAlpha = 150;
};
