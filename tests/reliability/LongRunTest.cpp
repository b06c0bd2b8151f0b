// One hour of game time of seeded random keys and mouse across every scene, drawing off.
// Too long for CI; run it with
//   cd tests && ../build/tests/reliability_tests --gtest_also_run_disabled_tests
//       --gtest_filter='LongRun.*'
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "ScriptedRun.h"
#include "kit/Handle.h"

namespace {

constexpr int kFramesPerHour = 60 * 60 * 60;
constexpr int kFramesPerVisit = 60 * 120;   // two minutes in a scene before the next starts
constexpr uint32_t kSeed = 20261216;
constexpr long kResidentSlackKiB = 8 * 1024;

} // namespace

TEST(LongRun, DISABLED_AnHourOfRandomInputAcrossEveryScene)
{
    RandomInput input(kSeed);
    const std::vector<SceneStart>& scenes = EveryScene();
    const int visits = kFramesPerHour / kFramesPerVisit;
    long firstRoundKiB = 0;
    for (int visit = 0; visit < visits; ++visit) {
        const SceneStart& scene = scenes[size_t(visit) % scenes.size()];
        SCOPED_TRACE(std::string(scene.name) + ", visit " + std::to_string(visit));
        {
            HarnessOptions options;
            options.firstScene = scene.make;
            GameHarness game(options);
            ASSERT_TRUE(game.Started());
            // Exit on the title ends a visit early; the next scene starts a new game.
            for (int i = 0; i < kFramesPerVisit && input.Step(game); ++i) {}
        }
        EXPECT_EQ(kit::GetLiveHandleCount(), 0);
        if (visit + 1 == int(scenes.size())) firstRoundKiB = ResidentKiB();
    }
    const long endKiB = ResidentKiB();
    std::cout << "resident after the first round " << firstRoundKiB << " KiB, at the end "
              << endKiB << " KiB, peak " << PeakResidentKiB() << " KiB\n";
    EXPECT_LT(endKiB - firstRoundKiB, kResidentSlackKiB);
}
