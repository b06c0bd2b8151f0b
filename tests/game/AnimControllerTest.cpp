// The animation controller: registration, play and the timing of looping and one-shot clips.
#include <gtest/gtest.h>
#include <vector>
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"
#include "support/GameHarness.h"

namespace {

TEST(AnimControllerTimingTest, LoopingWrapsToZeroAndOneShotRunsOn)
{
    struct Case {
        bool loop;
        std::vector<float> times;
    };
    for (const Case& c : {Case{true, {15, 30, 0, 15, 30, 0}}, Case{false, {15, 30, 45, 60, 75, 90}}}) {
        AnimController anim(-1);
        anim.anims.push_back(AnimEntry{-1, 0, 40.0f, 30.0f, c.loop});
        anim.Play(0);
        for (float expected : c.times) {
            anim.Advance(0.5f);
            EXPECT_FLOAT_EQ(anim.time, expected) << (c.loop ? "loop" : "once");
        }
    }
}

TEST(AnimControllerTimingTest, UnknownIndexAndAdvanceBeforePlayChangeNothing)
{
    AnimController anim(-1);
    anim.Advance(1.0f);
    anim.Play(0);
    anim.anims.push_back(AnimEntry{-1, 0, 40.0f, 30.0f, true});
    anim.Play(1);
    anim.Play(-1);
    EXPECT_EQ(anim.current, -1);
    EXPECT_EQ(anim.time, 0.0f);
}

class AnimControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Started());
        model = AssetCache::Get()->LoadModel("../Assets/Map/Door/Door.mv1");
        ASSERT_NE(model, -1);
    }
    GameHarness game{HarnessOptions::EmptyWorld()};
    int model = -1;
};

TEST_F(AnimControllerTest, RegisterNumbersTheFilesThatLoadAndAttachesNothing)
{
    AnimController anim(model);
    EXPECT_EQ(anim.Register("../Assets/Map/Door/DoorOpen.mv1", 30, false), 0);
    EXPECT_EQ(anim.Register("../Assets/Map/Door/Missing.mv1", 30, false), -1);
    EXPECT_EQ(anim.Register("../Assets/Map/Door/DoorClose.mv1", 30, false), 1);
    EXPECT_EQ(anim.Register("../Assets/Map/Door/DoorOpen.mv1", 60, true), 2);
    ASSERT_EQ(anim.anims.size(), 3u);
    EXPECT_EQ(anim.current, -1);

    const AnimEntry& open = anim.anims[0];
    // The door's files hold one swing each, a second long: 30 in units of 1/30 s.
    EXPECT_EQ(open.animIndex, 0);
    EXPECT_FLOAT_EQ(open.totalTime, 30.0f);
    EXPECT_EQ(anim.anims[2].sourceModel, open.sourceModel) << "one source per path";
    // Nothing stays attached: a fresh attach gets the model's first slot.
    const int probe = kit::AttachAnim(model, open.animIndex, open.sourceModel, true);
    EXPECT_NE(probe, -1);
    kit::DetachAnim(model, probe);
}

TEST_F(AnimControllerTest, PlayRestartsAndAdvanceDrivesThePose)
{
    AnimController anim(model);
    ASSERT_EQ(anim.Register("../Assets/Map/Door/DoorOpen.mv1", 30, false), 0);
    ASSERT_EQ(anim.Register("../Assets/Map/Door/DoorClose.mv1", 30, false), 1);

    anim.Play(0);
    const int attached = anim.attach;
    ASSERT_NE(attached, -1);
    anim.Advance(0.25f);
    EXPECT_FLOAT_EQ(kit::GetAnimTime(model, attached), 7.5f);

    anim.Play(0);
    EXPECT_EQ(anim.attach, attached) << "the current animation restarts without re-attaching";
    EXPECT_EQ(anim.time, 0.0f);
    EXPECT_FLOAT_EQ(kit::GetAnimTime(model, attached), 0.0f);

    anim.Play(1);
    EXPECT_EQ(anim.current, 1);
    anim.Advance(100.0f);
    EXPECT_GT(anim.time, anim.CurrentTotalTime()) << "a one-shot runs past its end";
}

} // namespace
