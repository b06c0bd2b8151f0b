// Sound sets through the kit's loopback device: play, volume, 3D placement and release.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "Menu/Settings.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Sound.h"
#include "kit/Time.h"
#include "support/GameHarness.h"

namespace {

const char* const kDoorOpen = "../Assets/Sound/DoorOpenSE.mp3";
const char* const kDoorClose = "../Assets/Sound/DoorCloseSE.mp3";

class Camera : public ObjBase {
public:
    Camera() : ObjBase(ObjTag::Camera) {}
    void Update(float) override {}
    void Draw() override {}
};

class SoundSetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    // Files a camera at `position` looking along +z.
    Camera* AddCamera(Vec3 position)
    {
        auto* camera = new Camera();
        camera->position = position;
        camera->facing = {0, 0, 1};
        game.Objects()->Add(camera);
        game.Objects()->UpdateAll(0.0f);
        return camera;
    }
    // Loudest sample mixed over the next `ms` milliseconds.
    int PeakOver(int ms)
    {
        std::vector<int16_t> samples(2 * 4096);
        while (kit::ReadMixedSamples(samples.data(), 4096) > 0) {
        }
        kit::AdvanceVirtualClock(ms);
        int peak = 0;
        while (const int frames = kit::ReadMixedSamples(samples.data(), 4096)) {
            for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        }
        return peak;
    }
    // Mixing may leave a sample's worth of noise where nothing plays.
    static constexpr int kSilent = 16;
    static constexpr int kAudible = 256;
    void SetSetting(const char* key, int value) { game.Menu()->params.at(key)->value = value; }

    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(SoundSetTest, PlayUsesTheSettingOfTheMomentAndNeverRestartsAPlayingSound)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, false, true);
    set.Add(kDoorClose, DoorCloseSE, false, false);
    SetSetting("SE", 200);
    SetSetting("Bgm", 30);

    set.Play(DoorOpenSE, kPlayLoop);
    set.Play(DoorCloseSE, kPlayOnce);
    EXPECT_EQ(set.IsPlaying(DoorOpenSE), 1);
    EXPECT_EQ(set.Entry(DoorOpenSE).volume, 200);
    EXPECT_EQ(set.Entry(DoorCloseSE).volume, 30);
    EXPECT_GT(PeakOver(100), kAudible);

    SetSetting("SE", 10);
    set.Play(DoorOpenSE, kPlayLoop);
    EXPECT_EQ(set.Entry(DoorOpenSE).volume, 200) << "already playing: unchanged";

    set.Stop(DoorOpenSE);
    EXPECT_EQ(set.IsPlaying(DoorOpenSE), 0);
    set.Play(DoorOpenSE, kPlayLoop);
    EXPECT_EQ(set.Entry(DoorOpenSE).volume, 10);
}

TEST_F(SoundSetTest, AnIdKeepsItsFirstSoundAndAMissingFileLeavesItEmpty)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, false, true);
    const int first = set.Entry(DoorOpenSE).handle;
    set.Add(kDoorClose, DoorOpenSE, false, true);
    EXPECT_EQ(set.Entry(DoorOpenSE).handle, first);
    EXPECT_EQ(AssetCache::Get()->duplicates.size(), 2u) << "the second duplicate stays with the cache";

    set.Add("../Assets/Sound/Missing.mp3", MoveChairSE, true, true);
    set.Play(MoveChairSE, kPlayOnce);
    set.Stop(MoveChairSE);
    set.Update3D(MoveChairSE, {1, 2, 3});
    EXPECT_EQ(set.IsPlaying(MoveChairSE), -1);
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0));
}

TEST_F(SoundSetTest, Update3DPlacesOnlyPlaying3DSoundsWhileACameraExists)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, true, true);
    set.Add(kDoorClose, DoorCloseSE, false, true);

    set.Update3D(DoorOpenSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0)) << "not playing";
    set.Play(DoorOpenSE, kPlayLoop);
    set.Update3D(DoorOpenSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0)) << "no camera";

    AddCamera({1, 2, 3});
    set.Play(DoorCloseSE, kPlayLoop);
    set.Update3D(DoorCloseSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0)) << "not positional";
    set.Update3D(DoorOpenSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(5, 0, 0));
    EXPECT_EQ(set.listenerLastPos, Vec3(1, 2, 3));
}

TEST_F(SoundSetTest, PositionalSoundIsSilentBeyondItsRadius)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, true, true);
    AddCamera({0, 0, 0});
    set.Play(DoorOpenSE, kPlayLoop);
    set.Update3D(DoorOpenSE, {0, 0, 20});
    EXPECT_GT(PeakOver(200), kAudible);
    set.Update3D(DoorOpenSE, {0, 0, 900});
    PeakOver(50);  // let the move settle
    EXPECT_LT(PeakOver(200), kSilent);
}

TEST_F(SoundSetTest, DestructionReleasesAndSilencesTheSetsSounds)
{
    int handle = -1;
    {
        SoundSet set;
        set.Add(kDoorOpen, DoorOpenSE, false, true);
        set.Play(DoorOpenSE, kPlayLoop);
        handle = set.Entry(DoorOpenSE).handle;
        EXPECT_GT(PeakOver(100), kAudible);
    }
    EXPECT_EQ(kit::GetSoundState(handle), -1);
    PeakOver(50);
    EXPECT_LT(PeakOver(200), kSilent);
}

} // namespace
