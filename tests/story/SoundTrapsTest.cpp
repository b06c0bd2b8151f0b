// What a player hears through the story: one indoor ambience at a time, the body's fall to its
// end, sounds held by the pause menu and following its volume sliders at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Chara/Ghost.h"
#include "Chara/Man.h"
#include "Menu/Settings.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"
#include "kit/Sound.h"
#include "kit/Testing.h"
#include "kit/Time.h"
#include "support/Playthrough.h"

namespace {

// PlayingCopies looks this path up as a key in the cache's sound table, so it has to match the key
// there character for character. On a mismatch no copy is found, and the ambience test fails with
// a count of 0.
const char* const kAmbience = "../Assets/Sound/InDoorSE.mp3";
// Mixing may leave a sample's worth of noise where nothing plays.
constexpr int kSilent = 16;
// Peaks are of 16-bit samples. The gap between kSilent and this keeps a faint remnant from passing
// either as silence or as music that came back.
constexpr int kAudible = 256;

// The names double as keys of the per-scene counts in the ambience test. A null scene fails every
// cast and, like the pause menu, ends up as "other", which that test does not look up.
std::string SceneName(SceneBase* scene)
{
    if (dynamic_cast<TitleScene*>(scene)) return "title";
    if (dynamic_cast<RoomScene*>(scene)) return "room";
    if (dynamic_cast<PlayScene*>(scene)) return "house";
    if (dynamic_cast<EscapeScene*>(scene)) return "escape";
    if (dynamic_cast<Ending*>(scene)) return "ending";
    return "other";
}

// The cache's handles of `path` playing now, told from the others by the length of the file.
std::vector<int> PlayingCopies(const std::string& path)
{
    const AssetCache& cache = *AssetCache::Get();
    // A path that is not in the cache gives an empty list, the same answer as a sound that is
    // loaded but silent.
    const auto master = cache.sounds.find(path);
    if (master == cache.sounds.end()) return {};
    const int length = kit::GetSoundLengthMs(master->second);
    std::vector<int> playing;
    for (int handle : cache.duplicates) {
        // State 1 means playing. Lengths are compared in whole milliseconds, so the count holds
        // only while no other cached sound has exactly the same length.
        if (kit::GetSoundState(handle) == 1 && kit::GetSoundLengthMs(handle) == length)
            playing.push_back(handle);
    }
    return playing;
}

// Loudest sample mixed over the next `frames` frames.
int PeakOver(GameHarness& game, int frames)
{
    // Two interleaved channels: 4096 frames need 8192 samples, which is why the loop below runs to
    // 2 * read.
    std::vector<int16_t> samples(2 * 4096);
    // Drains what was mixed before the call, so that the peak covers only the frames stepped from
    // here on.
    while (kit::ReadMixedSamples(samples.data(), 4096) > 0) {
    }
    int peak = 0;
    for (int i = 0; i < frames; ++i) {
        game.Step();
        while (const int read = kit::ReadMixedSamples(samples.data(), 4096)) {
            // Widening to int first lets -32768 become 32768, which a 16-bit value could not hold.
            for (int j = 0; j < 2 * read; ++j) peak = std::max(peak, std::abs(int{samples[j]}));
        }
    }
    return peak;
}

// A sound of the story to follow: where it is reached and which handle plays it.
struct Moment {
    const char* name;
    // A function rather than a value, so each game gets options built afresh.
    std::function<HarnessOptions()> options;
    // Plays on to the frame the sound starts; its handle, or -1.
    std::function<int(GameHarness&)> reach;
    int volumeAfterDrags;   // its slider's value once the test has moved both
};

int OnTitleAfterPlay(GameHarness& game)
{
    auto* title = dynamic_cast<TitleScene*>(game.Top());
    if (!title) return -1;
    // The handle is read while the title is surely alive. The loop below uses only the handle,
    // since the scene may change after the click.
    const int sting = title->sounds->Entry(StartSE).handle;
    game.Step(10);
    game.MoveMouse(kPlayX, kPlayY);
    game.SetMouseButtons(kit::MOUSE_LEFT);
    // The button is down for the first step alone, which makes one click. Clearing it again on
    // later rounds changes nothing.
    for (int i = 0; i < 60; ++i) {
        game.Step();
        game.SetMouseButtons(0);
        if (kit::GetSoundState(sting) == 1) return sting;
    }
    return -1;
}

int InTheChaseAtTheScream(GameHarness& game)
{
    for (int i = 0; i < 60 * 12; ++i) {
        game.Step();
        // Looked up again on every frame: the ghost may not be there yet, and no pointer is kept
        // across a step.
        if (auto* ghost = FindObject<Ghost>(game, ObjTag::Ghost)) {
            const int scream = ghost->sounds->Entry(GhostScreamSE).handle;
            if (kit::GetSoundState(scream) == 1) return scream;
        }
    }
    return -1;
}

// One sound for each slider: after the drags the sting must stand at the Bgm value, 50, and the
// scream at the SE value, 210.
const Moment kMoments[] = {
    {"the title's start sting", [] { return HarnessOptions{}; }, OnTitleAfterPlay, 50},
    {"the ghost's scream in the chase", [] { return HarnessOptions::StartingAt(EscapeByLoad); },
     InTheChaseAtTheScream, 210},
};

// Runs `check` in a new game at each moment, on the frame its sound has started.
void AtEachMoment(const std::function<void(GameHarness&, const Moment&, int sound)>& check)
{
    // A failed ASSERT here returns from the whole helper and skips the moments left. One inside
    // `check` leaves only that call, and the next moment still runs.
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        GameHarness game(moment.options());
        ASSERT_TRUE(game.Started());
        const int sound = moment.reach(game);
        ASSERT_EQ(kit::GetSoundState(sound), 1);
        check(game, moment, sound);
    }
}

TEST(SoundTraps, TheIndoorAmbiencePlaysOnceAtTheMusicVolumeFromTheRoomToTheEnding)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    std::map<std::string, std::pair<size_t, size_t>> fewestAndMost;
    std::set<int> storyCopies;
    int offVolume = 0;
    game.WatchFrames([&] {
        const std::string scene = SceneName(game.Top());
        const std::vector<int> copies = PlayingCopies(kAmbience);
        // The first frame of a scene sets both ends of its range and later frames only widen it.
        // Counts of 1, 2, 1 end as {1, 2}, so even a single doubled frame shows.
        auto& range = fewestAndMost.try_emplace(scene, copies.size(), copies.size()).first->second;
        range.first = std::min(range.first, copies.size());
        range.second = std::max(range.second, copies.size());
        for (int handle : copies) {
            // The title is left out because its copy may be another one. From the room to the
            // ending a second handle in the set means the loop was started anew.
            if (scene != "title") storyCopies.insert(handle);
            if (kit::GetSoundVolume(handle) != Settings::Get()->bgm) ++offVolume;
        }
    });
    Autopilot pilot(game);
    ASSERT_EQ(PlayTitleToTitle(game, pilot), "");

    for (const char* scene : {"title", "room", "house", "escape", "ending"}) {
        SCOPED_TRACE(scene);
        // Must come before the lookups below: operator[] on a missing scene would insert {0, 0}
        // and report silence instead of a scene never reached.
        ASSERT_TRUE(fewestAndMost.count(scene));
        EXPECT_EQ(fewestAndMost[scene].first, 1u) << "fewest copies playing";
        EXPECT_EQ(fewestAndMost[scene].second, 1u) << "most copies playing";
    }
    EXPECT_EQ(storyCopies.size(), 1u) << "the loop restarted on the way from the room";
    EXPECT_EQ(offVolume, 0) << "frames with the ambience off the music volume";
}

TEST(SoundTraps, TheBodyFallIsHeardToItsEndAndTheMansSoundsStartStill)
{
    GameHarness game;
    ASSERT_TRUE(game.Started());
    // -1 stands for "not yet" in each of these, so every moment is recorded once, on the first
    // frame it is seen.
    int fall = -1, fallLength = 0, fallStart = -1, fallEnd = -1, manGone = -1;
    bool hurtSeen = false;
    kit::Vec3 hurtVelocity{1, 1, 1}, listenerVelocity{1, 1, 1};
    game.WatchFrames([&] {
        if (const Man* man = FindObject<Man>(game, ObjTag::Man)) {
            const int hurt = man->sounds->Entry(ManHurtSE).handle;
            if (!hurtSeen && kit::GetSoundState(hurt) == 1) {
                hurtSeen = true;
                kit::GetSound3DVelocity(hurt, &hurtVelocity);
                listenerVelocity = kit::GetListenerVelocity();
            }
            if (fall == -1 && kit::GetSoundState(man->sounds->Entry(BodyFallSE).handle) == 1) {
                // Kept outside the lookup of the man, so the sound can still be followed after he
                // has been removed.
                fall = man->sounds->Entry(BodyFallSE).handle;
                fallLength = kit::GetSoundLengthMs(fall);
                fallStart = kit::GetTimeMs();
            }
        } else if (fall != -1 && manGone == -1) {
            // Counted only once the fall has begun; before that, his absence just means he has not
            // appeared yet.
            manGone = kit::GetTimeMs();
        }
        if (fall != -1 && fallEnd == -1 && kit::GetSoundState(fall) != 1)
            fallEnd = kit::GetTimeMs();
    });
    Autopilot pilot(game);
    ASSERT_EQ(PlayTitleToTitle(game, pilot), "");

    ASSERT_TRUE(hurtSeen);
    // He cries where he kneels: no Doppler shift from anyone's movement before.
    EXPECT_EQ(Vec3(hurtVelocity), Vec3(0, 0, 0));
    EXPECT_EQ(Vec3(listenerVelocity), Vec3(0, 0, 0));
    ASSERT_NE(fall, -1) << "the body never fell";
    ASSERT_NE(manGone, -1);
    // The precondition of the last check. With a fall of 2000 ms begun at 10000, he must be gone
    // before 12000, and the sound may not stop until 12000.
    EXPECT_LT(manGone - fallStart, fallLength)
        << "he is no longer removed during his fall: this test shows nothing";
    ASSERT_NE(fallEnd, -1);
    EXPECT_GE(fallEnd - fallStart, fallLength) << "the fall was cut off";
}

TEST(SoundTraps, ThePauseMenuHoldsEverySoundAndClosingItGoesOnFromThere)
{
    AtEachMoment([](GameHarness& game, const Moment&, int sound) {
        const int started = kit::GetTimeMs();
        game.Step(30);

        game.SetKey(kit::KEY_ESCAPE, true);
        game.Step();
        const int opened = kit::GetTimeMs();
        game.SetKey(kit::KEY_ESCAPE, false);
        ASSERT_EQ(game.Top(), game.Menu());
        game.Step(2);
        EXPECT_LT(PeakOver(game, 60 * 4), kSilent) << "heard over the pause menu";
        // Silence alone would also fit a sound that had been stopped. State 1 together with the
        // silent peak shows it is held.
        EXPECT_EQ(kit::GetSoundState(sound), 1) << "held, not ended";

        game.SetKey(kit::KEY_ESCAPE, true);
        game.Step();
        const int closed = kit::GetTimeMs();
        game.SetKey(kit::KEY_ESCAPE, false);
        ASSERT_NE(game.Top(), game.Menu());
        // It ends as late as the pause was long.
        const int end = started + kit::GetSoundLengthMs(sound) + (closed - opened);
        // With a start at 1000, a length of 3000 and a pause from 1500 to 5600, the end is due at
        // 8100. If the sound outlasts that by a second, `ended` stays -1 and the first check below
        // fails.
        int ended = -1;
        while (ended == -1 && kit::GetTimeMs() < end + 1000) {
            game.Step();
            if (kit::GetSoundState(sound) != 1) ended = kit::GetTimeMs();
        }
        EXPECT_GE(ended, end);
        // 34 ms allows two frames at 60 a second, as the end is noticed only after a step.
        EXPECT_LE(ended, end + 34);
        EXPECT_GT(PeakOver(game, 30), kAudible) << "the game's music did not come back";
    });
}

TEST(SoundTraps, TheVolumeSlidersReachTheSoundsAlreadyPlaying)
{
    AtEachMoment([](GameHarness& game, const Moment& moment, int sound) {
        game.TapKey(kit::KEY_ESCAPE);
        ASSERT_EQ(game.Top(), game.Menu());
        DragParam(game, "Bgm", -100);   // 150 -> 50
        DragParam(game, "SE", 60);      // 150 -> 210
        ASSERT_EQ(Settings::Get()->bgm, 50);
        ASSERT_EQ(Settings::Get()->se, 210);
        // Checked with the menu open and again once it is closed, so a volume applied only on
        // closing would fail here.
        EXPECT_EQ(kit::GetSoundVolume(sound), moment.volumeAfterDrags) << "while the menu is open";
        game.TapKey(kit::KEY_ESCAPE);

        EXPECT_EQ(kit::GetSoundVolume(sound), moment.volumeAfterDrags);
        int followed = 0;
        for (int handle : AssetCache::Get()->duplicates) {
            if (kit::GetSoundState(handle) != 1) continue;
            const int volume = kit::GetSoundVolume(handle);
            EXPECT_TRUE(volume == 50 || volume == 210) << "a playing sound kept volume " << volume;
            ++followed;
        }
        // Keeps the loop from passing with nothing, or only one sound, left to check.
        EXPECT_GE(followed, 2);
    });
}

} // namespace
