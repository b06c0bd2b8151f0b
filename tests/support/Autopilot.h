// Drives the first-person view the way a player would: the mouse turns the view, W walks,
// E uses a prompt and the left button pages the text. It reads where the player stands and
// looks to steer, and moves nothing itself.
#pragma once
#include <initializer_list>
#include <string>

#include "Object/Vec3.h"
#include "support/GameHarness.h"

class Autopilot {
public:
    explicit Autopilot(GameHarness& game) : game(game) {}

    // Walks to (x, z) of `target`; false when stuck or out of frames, with the reason in
    // Failure().
    bool WalkTo(Vec3 target, float within = 2.0f, int maxFrames = 60 * 20);
    // Walks through the points in order.
    bool WalkThrough(std::initializer_list<Vec3> points, float within = 2.0f);
    // Turns on the spot until the view faces (x, z) of `target`.
    bool TurnToward(Vec3 target, int maxFrames = 60 * 5);
    // Clicks through every text box on screen; false if one is still there after `maxFrames`.
    bool ClickThroughText(int maxFrames = 60 * 120);
    // Taps E and gives the prompt's owner a moment to react.
    void UsePrompt();
    // Runs frames until `done` holds; false if the loop ends or the frames run out.
    template <typename Done> bool RunUntil(Done done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!game.Step()) return false;
        }
        return done();
    }

    // One frame: the mouse offset that turns the view toward `target`, and W when `walk` and
    // facing it. Returns the remaining angle in radians.
    float SteerFrame(Vec3 target, bool walk);

    Vec3 PlayerPosition() const;
    const std::string& Failure() const { return failure; }

private:
    GameHarness& game;
    std::string failure;
};
