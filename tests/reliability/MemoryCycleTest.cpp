// Five title -> room -> house -> escape -> ending cycles, each scene started fresh, and five
// stories played to the end in one game: the objects, the kit handles and the resident size
// come back to where they were.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "ScriptedRun.h"
#include "kit/Testing.h"
#include "support/Playthrough.h"

namespace {

constexpr int kFramesPerScene = 240;
constexpr int kCycles = 5;
// Measured with the allocator's free memory handed back, five cycles move the resident size
// by well under a megabyte; a lost scene would add megabytes every cycle.
constexpr long kResidentSlackKiB = 4 * 1024;

struct CycleFigures {
    std::vector<int> objects;   // per scene, at its last frame
    std::vector<int> handles;   // per scene, at its last frame
    int handlesAfter = 0;       // once every scene has shut down
};

CycleFigures RunCycle()
{
    CycleFigures figures;
    for (const SceneStart& scene : EveryScene()) {
        HarnessOptions options;
        options.firstScene = scene.make;
        GameHarness game(options);
        EXPECT_TRUE(game.Started()) << scene.name;
        for (int i = 0; i < kFramesPerScene && StepScripted(game); ++i) {}
        figures.objects.push_back(LiveObjectCount());
        figures.handles.push_back(kit::GetLiveHandleCount());
    }
    figures.handlesAfter = kit::GetLiveHandleCount();
    return figures;
}

} // namespace

TEST(MemoryCycles, FiveCyclesComeBackToTheSameFigures)
{
    // The first cycles warm the driver's and the allocator's caches.
    const CycleFigures first = RunCycle();
    RunCycle();
    EXPECT_EQ(first.handlesAfter, 0);
    const long baseKiB = ResidentKiB();
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const CycleFigures figures = RunCycle();
        EXPECT_EQ(figures.objects, first.objects);
        EXPECT_EQ(figures.handles, first.handles);
        EXPECT_EQ(figures.handlesAfter, 0);
        std::cout << "resident after cycle " << cycle << ": " << ResidentKiB() << " KiB\n";
    }
    const long endKiB = ResidentKiB();
    std::cout << "resident after warm-up " << baseKiB << " KiB, after " << kCycles
              << " cycles " << endKiB << " KiB, peak " << PeakResidentKiB() << " KiB\n";
    if (!UnderAddressSanitizer()) {
        EXPECT_LT(endKiB - baseKiB, kResidentSlackKiB);
    }
}

TEST(MemoryCycles, FiveStoriesInOneGameComeBackToTheSameTitle)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);
    // The first story warms the caches; its title is the one the others must come back to.
    ASSERT_EQ(PlayTitleToTitle(game, pilot), "");
    game.Step(10);
    const int objects = LiveObjectCount();
    const int handles = kit::GetLiveHandleCount();
    const long baseKiB = ResidentKiB();
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE("story " + std::to_string(cycle));
        ASSERT_EQ(PlayTitleToTitle(game, pilot), "");
        game.Step(10);
        EXPECT_EQ(LiveObjectCount(), objects);
        EXPECT_EQ(kit::GetLiveHandleCount(), handles);
    }
    const long endKiB = ResidentKiB();
    std::cout << "resident after the first story " << baseKiB << " KiB, after " << kCycles
              << " more " << endKiB << " KiB, peak " << PeakResidentKiB() << " KiB\n";
    if (!UnderAddressSanitizer()) {
        EXPECT_LT(endKiB - baseKiB, kResidentSlackKiB);
    }
}
