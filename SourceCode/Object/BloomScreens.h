// The off-screen screens of the glow: the world is drawn into a full-size screen, its bright
// pixels are shrunk (in one pass with picking them), blurred and added back over it on the
// canvas.
#pragma once

class BloomScreens {
public:
    BloomScreens();
    ~BloomScreens();
    BloomScreens(const BloomScreens&) = delete;
    BloomScreens& operator=(const BloomScreens&) = delete;

    // Makes the scene screen the draw target for the rest of the frame's world.
    void Redirect();
    // Adds the blurred bright parts over the scene and leaves the canvas as draw target.
    void Compose();

    int blurStrength = 200;
    int sceneScreen = -1;
    int smallScreen = -1;
    int blurScreen = -1;
};
