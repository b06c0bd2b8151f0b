// The animation controller: registration, play and the timing of looping and one-shot clips.
#include <gtest/gtest.h>
#include <vector>
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"
#include "support/GameHarness.h"

namespace {

TEST(AnimControllerTimingTest, LoopingWrapsToItsStartAndOneShotRunsOnUntilFinished)
{
    struct Case {
        const char* name;
        float speed;
        bool loop;
        std::vector<float> times;
        // A zero-based index: with a length of 40 the times 15, 30, 45 first pass the end at index
        // 2.
        int finishedFrom;   // the first step that reads as finished, -1 for never
    };
    // A loop drops the overshoot: 30 + 15 = 45 passes 40 and gives 0, not 5. Backwards, 10 - 15 =
    // -5 gives 40, not 35.
    const Case cases[] = {
        {"loop", 30.0f, true, {15, 30, 0, 15, 30, 0}, -1},
        {"once", 30.0f, false, {15, 30, 45, 60, 75, 90}, 2},
        // Backwards starts at the end and wraps to it; a backwards one-shot ends below 0.
        {"loop backwards", -30.0f, true, {25, 10, 40, 25, 10, 40}, -1},
        {"once backwards", -30.0f, false, {25, 10, -5, -20, -35, -50}, 2},
    };
    for (const Case& c : cases) {
        AnimController anim(-1);
        // Written straight into slot 0 instead of through Register, so no animation file is
        // needed. The 40 is the length at which the expected times wrap or finish.
        anim.anims[0] = AnimEntry{-1, 0, 40.0f, c.speed, c.loop};
        anim.Play(0);
        EXPECT_FLOAT_EQ(anim.time, c.speed < 0 ? 40.0f : 0.0f) << c.name;
        for (size_t step = 0; step < c.times.size(); ++step) {
            anim.Advance(0.5f);
            EXPECT_FLOAT_EQ(anim.time, c.times[step]) << c.name << " step " << step;
            // With -1 the first condition fails, so a looping case expects false at every step.
            const bool finished = c.finishedFrom >= 0 && static_cast<int>(step) >= c.finishedFrom;
            EXPECT_EQ(anim.Finished(), finished) << c.name << " step " << step;
        }
    }
}

// Play(0) comes while no slot exists; afterwards slot 0 is filled and the indexes on either side
// of it are tried. None of them may select an animation or move the time.
TEST(AnimControllerTimingTest, UnknownSlotAndAdvanceBeforePlayChangeNothing)
{
    AnimController anim(-1);
    anim.Advance(1.0f);
    anim.Play(0);
    anim.anims[0] = AnimEntry{-1, 0, 40.0f, 30.0f, true};
    anim.Play(1);
    anim.Play(-1);
    EXPECT_EQ(anim.current, -1);
    EXPECT_EQ(anim.time, 0.0f);
}

class AnimControllerTest : public ::testing::Test {
protected:
    // The cache exists only in a started game, so the start is asserted before the cache is used.
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        model = AssetCache::Get()->LoadModel("../Assets/Map/Door/Door.mv1");
        ASSERT_NE(model, -1);
    }
    GameHarness game{HarnessOptions::EmptyWorld()};
    int model = -1;
};

TEST_F(AnimControllerTest, RegisterFillsTheNamedSlotsAndAttachesNothing)
{
    AnimController anim(model);
    // Register returns the slot it filled, or -1 when the animation could not be loaded.
    EXPECT_EQ(anim.Register(0, "../Assets/Map/Door/DoorOpen.mv1", 30, false), 0);
    // A missing file still takes its slot.
    EXPECT_EQ(anim.Register(1, "../Assets/Map/Door/Missing.mv1", 30, false), -1);
    // Slots need not be registered in order.
    EXPECT_EQ(anim.Register(3, "../Assets/Map/Door/DoorOpen.mv1", 60, true), 3);
    // Slot 3 was registered before slot 2, so this fills the gap and the table ends at four
    // entries, the failed slot 1 included.
    EXPECT_EQ(anim.Register(2, "../Assets/Map/Door/DoorClose.mv1", 30, false), 2);
    ASSERT_EQ(anim.anims.size(), 4u);
    EXPECT_EQ(anim.current, -1);
    EXPECT_EQ(anim.anims[1].sourceModel, -1);

    const AnimEntry& open = anim.anims[0];
    // The door's files hold one swing each, a second long: 30 in units of 1/30 s.
    EXPECT_EQ(open.animIndex, 0);
    EXPECT_FLOAT_EQ(open.totalTime, 30.0f);
    // Slots 0 and 3 differ in speed and looping yet share one source handle, so those settings
    // belong to the entry and not to the source.
    EXPECT_EQ(anim.anims[3].sourceModel, open.sourceModel) << "one source per path";
    // Nothing stays attached: a fresh attach gets the model's first slot.
    const int probe = kit::AttachAnim(model, open.animIndex, open.sourceModel, true);
    EXPECT_NE(probe, -1);
    kit::DetachAnim(model, probe);

    // Slot 1 has no source, but it can still be played and reads as finished after the first
    // advance. Code that waits for Finished therefore moves on, as Play(2) does here.
    anim.Play(1);
    anim.Advance(0.1f);
    EXPECT_TRUE(anim.Finished()) << "a missing one-shot must not keep its owner waiting";
    anim.Play(2);
    EXPECT_EQ(anim.current, 2);
}

TEST_F(AnimControllerTest, PlayRestartsAndAdvanceDrivesThePose)
{
    AnimController anim(model);
    ASSERT_EQ(anim.Register(0, "../Assets/Map/Door/DoorOpen.mv1", 30, false), 0);
    ASSERT_EQ(anim.Register(1, "../Assets/Map/Door/DoorClose.mv1", 30, false), 1);

    anim.Play(0);
    const int attached = anim.attach;
    ASSERT_NE(attached, -1);
    anim.Advance(0.25f);
    // 0.25 s at 30 units per second is 7.5, read back from the model itself and not from the
    // controller.
    EXPECT_FLOAT_EQ(kit::GetAnimTime(model, attached), 7.5f);

    anim.Play(0);
    EXPECT_EQ(anim.attach, attached) << "the current animation restarts without re-attaching";
    EXPECT_EQ(anim.time, 0.0f);
    EXPECT_FLOAT_EQ(kit::GetAnimTime(model, attached), 0.0f);

    anim.Play(1);
    EXPECT_EQ(anim.current, 1);
    // 100 s at 30 units per second is 3000, far beyond a swing of 30; the time is not clamped to
    // the clip's length.
    anim.Advance(100.0f);
    EXPECT_GT(anim.time, anim.CurrentTotalTime()) << "a one-shot runs past its end";
}

} // namespace
