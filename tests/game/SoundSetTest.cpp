// Sound sets through the kit's loopback device: play, volume, 3D placement and release.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include "Menu/Settings.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Sound.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"

namespace {

const char* const kDoorOpen = "../Assets/Sound/DoorOpenSE.mp3";
const char* const kDoorClose = "../Assets/Sound/DoorCloseSE.mp3";

// Stands in for the listener. Its Update does nothing, so position and facing stay as the test
// sets them.
class Camera : public ObjBase {
public:
    Camera() : ObjBase(ObjTag::Camera) {}
    void Update(float) override {}
    void Draw() override {}
};

class SoundSetTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the game
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    // Files a camera at `position` looking along +z.
    Camera* AddCamera(Vec3 position)
    {
        auto* camera = new Camera();
        camera->position = position;
        camera->facing = {0, 0, 1};
        // The object manager owns the camera from here on; the returned pointer is only for moving
        // it.
        game.Objects()->Add(camera);
        // An update with no time passed files the new camera, so a sound placed next can find it.
        game.Objects()->UpdateAll(0.0f);
        return camera;
    }
    // Loudest sample mixed over the next `ms` milliseconds.
    int PeakOver(int ms)
    {
        // Two values for each stereo frame: 4096 frames need 8192.
        std::vector<int16_t> samples(2 * 4096);
        // Reads off what is already waiting, so that the peak covers only the time advanced below.
        while (kit::ReadMixedSamples(samples.data(), 4096) > 0) {
        }
        kit::AdvanceVirtualClock(ms);
        int peak = 0;
        while (const int frames = kit::ReadMixedSamples(samples.data(), 4096)) {
            // Widened to int because the magnitude of -32768 doesn't fit in 16 bits.
            for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        }
        return peak;
    }
    // Mixing may leave a sample's worth of noise where nothing plays.
    static constexpr int kSilent = 16;
    // Far above kSilent, so leftover noise can't pass for a playing sound.
    static constexpr int kAudible = 256;
    // Needs the running harness, since Settings::Get() is null without one.
    void SetSetting(int Settings::*field, int value) { Settings::Get()->*field = value; }

    // Built before SetUp and destroyed after the test body, so a set local to a test is gone
    // before the game it plays in.
    GameHarness game{HarnessOptions::EmptyWorld()};
};

TEST_F(SoundSetTest, PlayUsesTheSettingOfTheMomentAndNeverRestartsAPlayingSound)
{
    SoundSet set;
    // The last two flags choose 3D placement and which volume applies. DoorOpenSE follows `se`
    // here, while DoorCloseSE, despite its name, follows `bgm`; the different settings 200 and 30
    // tell them apart.
    set.Add(kDoorOpen, DoorOpenSE, false, true);
    set.Add(kDoorClose, DoorCloseSE, false, false);
    SetSetting(&Settings::se, 200);
    SetSetting(&Settings::bgm, 30);

    set.Play(DoorOpenSE, kPlayLoop);
    set.Play(DoorCloseSE, kPlayOnce);
    EXPECT_EQ(set.IsPlaying(DoorOpenSE), 1);
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorOpenSE).handle), 200);
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorCloseSE).handle), 30);
    EXPECT_GT(PeakOver(100), kAudible);

    SetSetting(&Settings::se, 10);
    // The sound is still playing, so this call changes nothing and the volume stays at 200
    // although the setting is now 10.
    set.Play(DoorOpenSE, kPlayLoop);
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorOpenSE).handle), 200) << "already playing: unchanged";

    set.Stop(DoorOpenSE);
    EXPECT_EQ(set.IsPlaying(DoorOpenSE), 0);
    // After the stop this is a real start, which reads the setting again and gets 10.
    set.Play(DoorOpenSE, kPlayLoop);
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorOpenSE).handle), 10);
}

TEST_F(SoundSetTest, AnIdKeepsItsFirstSoundAndAMissingFileLeavesItEmpty)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, false, true);
    const int first = set.Entry(DoorOpenSE).handle;
    set.Add(kDoorClose, DoorOpenSE, false, true);
    EXPECT_EQ(set.Entry(DoorOpenSE).handle, first);
    // Each Add made a duplicate in the cache, the second one included, although the id kept its
    // first handle.
    EXPECT_EQ(AssetCache::Get()->duplicates.size(), 2u) << "the second duplicate stays with the cache";

    // Added as a 3D sound, so that the Update3D below is turned away for the empty entry and not
    // for a missing 3D flag.
    set.Add("../Assets/Sound/Missing.mp3", MoveChairSE, true, true);
    set.Play(MoveChairSE, kPlayOnce);
    set.Stop(MoveChairSE);
    set.Update3D(MoveChairSE, {1, 2, 3});
    // An empty entry answers -1, which keeps it apart from a loaded sound that is stopped, 0.
    EXPECT_EQ(set.IsPlaying(MoveChairSE), -1);
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0));
}

// A placement needs a playing sound, a 3D sound and a camera. Each step leaves out one of them,
// and the untouched emitterLastPos shows that the call did nothing; the last step has all three.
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

    // Added only now, because the check above needs a world without a camera.
    AddCamera({1, 2, 3});
    set.Play(DoorCloseSE, kPlayLoop);
    set.Update3D(DoorCloseSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(0, 0, 0)) << "not positional";
    set.Update3D(DoorOpenSE, {5, 0, 0});
    EXPECT_EQ(set.emitterLastPos, Vec3(5, 0, 0));
    // The listener is placed where the camera stands.
    EXPECT_EQ(set.listenerLastPos, Vec3(1, 2, 3));
}

TEST_F(SoundSetTest, PositionalSoundIsSilentBeyondItsRadius)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, true, true);
    AddCamera({0, 0, 0});
    set.Play(DoorOpenSE, kPlayLoop);
    // Straight ahead of the camera and near enough to be heard. The sound loops throughout, so
    // only the distance explains the silence at 900.
    set.Update3D(DoorOpenSE, {0, 0, 20});
    EXPECT_GT(PeakOver(200), kAudible);
    set.Update3D(DoorOpenSE, {0, 0, 900});
    PeakOver(50);  // let the move settle
    EXPECT_LT(PeakOver(200), kSilent);
}

TEST_F(SoundSetTest, DestructionReleasesAndSilencesTheSetsSounds)
{
    // Copied out of the set, because the entry is gone by the time the handle is checked.
    int handle = -1;
    {
        SoundSet set;
        set.Add(kDoorOpen, DoorOpenSE, false, true);
        set.Play(DoorOpenSE, kPlayLoop);
        handle = set.Entry(DoorOpenSE).handle;
        // Heard first, or the silence checked afterwards would prove nothing.
        EXPECT_GT(PeakOver(100), kAudible);
    }
    // -1 means the handle no longer names a sound, not merely that it stopped.
    EXPECT_EQ(kit::GetSoundState(handle), -1);
    PeakOver(50);
    EXPECT_LT(PeakOver(200), kSilent);
}

TEST_F(SoundSetTest, ASharedSoundPlaysOnceForAllItsOwnersUntilTheCacheLetsGo)
{
    const char* const ambience = "../Assets/Sound/InDoorSE.mp3";
    SetSetting(&Settings::bgm, 90);
    // Held by pointer so that this owner can end in mid-test while the other lives on.
    auto first = std::make_unique<SoundSet>();
    SoundSet second;
    // Unlike Add, which makes a duplicate for each call, AddShared gives both sets the same
    // handle.
    first->AddShared(ambience, InDoorSE, false);
    second.AddShared(ambience, InDoorSE, false);
    const int handle = first->Entry(InDoorSE).handle;
    // Two failed loads would also have equal handles, so -1 is ruled out first.
    ASSERT_NE(handle, -1);
    EXPECT_EQ(second.Entry(InDoorSE).handle, handle);

    first->Play(InDoorSE, kPlayLoop);
    second.Play(InDoorSE, kPlayLoop);
    // Counts over all the cache's duplicates: if the second Play had started a copy of its own,
    // two would be playing.
    const auto playing = std::count_if(AssetCache::Get()->duplicates.begin(),
                                       AssetCache::Get()->duplicates.end(),
                                       [](int h) { return kit::GetSoundState(h) == 1; });
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(kit::GetSoundVolume(handle), 90);

    first.reset();
    EXPECT_EQ(kit::GetSoundState(handle), 1) << "an owner's end leaves it to the others";
    // Only the cache ends a shared sound; after this the handle is invalid for the remaining owner
    // as well.
    AssetCache::Get()->ReleaseAll();
    EXPECT_EQ(kit::GetSoundState(handle), -1);
}

TEST_F(SoundSetTest, PlayingSoundsFollowTheVolumeSettingsAtOnce)
{
    SoundSet set;
    set.Add(kDoorOpen, DoorOpenSE, false, true);
    set.Add(kDoorClose, DoorCloseSE, false, false);
    set.Play(DoorOpenSE, kPlayLoop);
    set.Play(DoorCloseSE, kPlayLoop);
    SetSetting(&Settings::se, 40);
    SetSetting(&Settings::bgm, 220);
    // Static, as it serves the playing sounds of whatever sets exist. Both sounds started at the
    // default 150, and neither is restarted to take its new volume.
    SoundSet::FollowVolumeSettings();
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorOpenSE).handle), 40);
    EXPECT_EQ(kit::GetSoundVolume(set.Entry(DoorCloseSE).handle), 220);
    // The entry's stored volume must follow too, not just the device's.
    EXPECT_EQ(set.Entry(DoorCloseSE).volume, 220);
}

// A sound's first placement has no earlier one to move from, so it carries no Doppler shift;
// after that, velocities are the per-frame movement at 60 frames a second.
TEST_F(SoundSetTest, APlacementMovesFromTheLastOneOnlyWhileTheSetPlaysOn)
{
    struct Case {
        const char* name;
        // Run before the placement that is checked, with the door's open sound playing.
        std::function<void(SoundSet&, Camera&)> before;
        uint8_t placed;   // the sound placed and checked
        Vec3 emitterVelocity;
        Vec3 listenerVelocity;
    };
    const Case cases[] = {
        {"the set's first placement", [](SoundSet&, Camera&) {}, DoorOpenSE, {0, 0, 0}, {0, 0, 0}},
        {"the next frame",
         [](SoundSet& set, Camera& camera) {
             // The emitter then goes from 50 to 51 and the camera from 100 to 102: 1 * 60 = 60 and
             // 2 * 60 = 120 units a second.
             set.Update3D(DoorOpenSE, {50, 0, 0});
             camera.position.x += 2.0f;
         },
         DoorOpenSE, {60, 0, 0}, {120, 0, 0}},
        {"a sound started after the set fell silent",
         [](SoundSet& set, Camera& camera) {
             set.Update3D(DoorOpenSE, {50, 0, 0});
             // With nothing left playing, the set must forget its last positions. Otherwise the
             // camera's jump of 200 would count as one frame's movement, 200 * 60 = 12000.
             set.Stop(DoorOpenSE);
             camera.position.x += 200.0f;
             set.Play(DoorCloseSE, kPlayOnce);
         },
         DoorCloseSE, {0, 0, 0}, {0, 0, 0}},
        {"a second sound while the first plays on",
         [](SoundSet& set, Camera& camera) {
             set.Update3D(DoorOpenSE, {50, 0, 0});
             camera.position.x += 2.0f;
             // The last positions belong to the set, not to a sound, so this one moves from 50 to
             // 51 although it was never placed before.
             set.Play(DoorCloseSE, kPlayOnce);
         },
         DoorCloseSE, {60, 0, 0}, {120, 0, 0}},
    };
    Camera* camera = AddCamera({100, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one camera serves all the cases, and some of them move it.
        camera->position = {100, 0, 0};
        // A new set for each case remembers no earlier placement.
        SoundSet set;
        set.Add(kDoorOpen, DoorOpenSE, true, true);
        set.Add(kDoorClose, DoorCloseSE, true, true);
        set.Play(DoorOpenSE, kPlayLoop);
        c.before(set, *camera);
        set.Update3D(c.placed, {51, 0, 0});
        kit::Vec3 velocity;
        ASSERT_EQ(kit::GetSound3DVelocity(set.Entry(c.placed).handle, &velocity), 0);
        EXPECT_EQ(Vec3(velocity), c.emitterVelocity);
        EXPECT_EQ(Vec3(kit::GetListenerVelocity()), c.listenerVelocity);
    }
}

} // namespace
