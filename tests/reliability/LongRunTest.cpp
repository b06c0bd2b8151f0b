// One hour of game time of seeded random keys and mouse across every scene, drawing off: no
// crash, no kit handle left behind, no growth.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "ScriptedRun.h"
#include "kit/Testing.h"

namespace {

constexpr int kFramesPerHour = 60 * 60 * 60;
constexpr int kFramesPerVisit = 60 * 120;   // two minutes in a scene before the next starts
constexpr uint32_t kSeed = 20261216;
constexpr long kResidentSlackKiB = 8 * 1024;

// Plays `frames` frames from `scene`. Random clicks may choose Exit on the title, which ends
// the game: a new one starts from the same scene until the frames are used up. Returns the
// number of games started.
int Visit(const SceneStart& scene, RandomInput& input, int frames)
{
    int games = 0;
    while (frames > 0) {
        HarnessOptions options;
        options.firstScene = scene.make;
        GameHarness game(options);
        ++games;
        EXPECT_TRUE(game.Started());
        if (!game.Started()) return games;
        while (frames > 0) {
            --frames;
            if (!input.Step(game)) break;
        }
    }
    return games;
}

} // namespace

TEST(LongRun, AnHourOfRandomInputAcrossEveryScene)
{
    RandomInput input(kSeed);
    const std::vector<SceneStart>& scenes = EveryScene();
    const int visits = kFramesPerHour / kFramesPerVisit;
    long settledKiB = 0;
    int games = 0;
    for (int visit = 0; visit < visits; ++visit) {
        const SceneStart& scene = scenes[size_t(visit) % scenes.size()];
        SCOPED_TRACE(std::string(scene.name) + ", visit " + std::to_string(visit));
        games += Visit(scene, input, kFramesPerVisit);
        EXPECT_EQ(kit::GetLiveHandleCount(), 0);
        // Measured from the second round: how much the first rounds settle at varies from
        // run to run, while a leak would grow through every round after.
        if (visit + 1 == 2 * int(scenes.size())) settledKiB = ResidentKiB();
    }
    const long endKiB = ResidentKiB();
    std::cout << visits * kFramesPerVisit << " frames in " << games << " games; resident after "
              << "the second round " << settledKiB << " KiB, at the end " << endKiB
              << " KiB, peak " << PeakResidentKiB() << " KiB\n";
    if (!UnderAddressSanitizer()) {
        EXPECT_LT(endKiB - settledKiB, kResidentSlackKiB);
    }
}
