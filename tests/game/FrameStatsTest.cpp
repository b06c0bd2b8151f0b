// --stats: frame times per scene, the median and 95th percentile by nearest rank, and the
// scenes named by class as the frame loop reports them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "App/FrameStats.h"
#include "kit/Input.h"
#include "support/GameHarness.h"

namespace {

TEST(FrameStats, OneLinePerSceneInTheOrderFirstSeen)
{
    FrameStats stats;
    EXPECT_EQ(stats.Report(), "");
    // Twenty title frames 1..20 ms, out of order; the median is rank 10, the 95th rank 19.
    for (int ms = 20; ms >= 1; --ms) stats.Add("TitleScene", ms);
    stats.Add("PauseMenu", 16.66);
    stats.Add("TitleScene", 0.04);  // the title again after the menu: the same line
    EXPECT_EQ(stats.Report(),
              "stats scene=TitleScene frames=21 median_ms=10.0 p95_ms=19.0\n"
              "stats scene=PauseMenu frames=1 median_ms=16.7 p95_ms=16.7\n");
}

TEST(FrameStats, NearestRankOnSmallCounts)
{
    struct Case {
        std::vector<double> ms;
        const char* line;
    };
    const Case cases[] = {
        {{5, 1}, "frames=2 median_ms=1.0 p95_ms=5.0"},
        {{3, 1, 2}, "frames=3 median_ms=2.0 p95_ms=3.0"},
        {{1, 2, 3, 400}, "frames=4 median_ms=2.0 p95_ms=400.0"},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        for (double ms : c.ms) stats.Add("RoomScene", ms);
        EXPECT_EQ(stats.Report(), std::string("stats scene=RoomScene ") + c.line + "\n");
    }
}

TEST(FrameStats, TheFrameLoopNamesEachSceneItRan)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    std::vector<std::string> names;
    game.App().SetFrameListener(
        [&](const SceneBase& scene) { names.push_back(FrameStats::SceneName(scene)); });
    game.Step(2);
    game.TapKey(kit::KEY_ESCAPE);  // one frame opens the menu, the next runs it
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "TitleScene");
    EXPECT_EQ(names[2], "PauseMenu");
    EXPECT_EQ(names[3], "PauseMenu");
}

} // namespace
