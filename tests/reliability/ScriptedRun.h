// What the reliability runs share: every scene to start from, input that keeps a scene busy,
// and the figures a leak would move (objects, kit handles, resident size).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "support/GameHarness.h"

struct SceneStart {
    const char* name;
    SceneFactory make;
};

// Title, room, house, escape and ending, in story order.
const std::vector<SceneStart>& EveryScene();

// Walks, turns, uses and pages text the same way every time; clicks only right of the title
// menu so that the run never chooses Exit. False once the game loop has ended.
bool StepScripted(GameHarness& game);

// Seeded keys, mouse moves and clicks anywhere, Escape included.
class RandomInput {
public:
    explicit RandomInput(uint32_t seed) : random(seed) {}
    // Changes the held keys and the mouse, then runs one frame.
    bool Step(GameHarness& game);

private:
    std::mt19937 random;
    int mouseX = 960, mouseY = 540;
};

// Every object in the ObjManager, 0 when there is none.
int LiveObjectCount();
// From /proc/self/status: the resident size now and its peak, in KiB.
long ResidentKiB();
long PeakResidentKiB();
// ASan's quarantine holds freed memory back, so the resident size says nothing there.
bool UnderAddressSanitizer();
