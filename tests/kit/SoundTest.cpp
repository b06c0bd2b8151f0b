// Sound handles played on the kit's loopback output, read back from the mix.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "SoundSignals.h"
#include "support/TestFiles.h"

using namespace soundtest;
namespace fs = std::filesystem;

namespace {

// Tone files shared by every test: written once per run into a private folder.
struct ToneFiles {
    // BadFilesGiveMinusOne also writes its bad.bin into this folder, so the three tone names are
    // taken for the whole run.
    ScratchFolder dir{"tavok-sound"};
    std::string wav;      // 1 s, 440 Hz, mono
    std::string mp3;      // the same tone as MP3
    std::string shortWav; // 500 ms

    // The WAV and the MP3 are made from the same Sine call, so a test may swap one for the other
    // and expect the same length and pitch.
    ToneFiles() {
        wav = (dir.path / "tone.wav").string();
        mp3 = (dir.path / "tone.mp3").string();
        shortWav = (dir.path / "short.wav").string();
        WriteFile(wav, Wav16(Sine(440, 1000, 0.1), 1));
        WriteFile(mp3, Mp3(Sine(440, 1000, 0.1)));
        WriteFile(shortWav, Wav16(Sine(440, 500, 0.1), 1));
    }
};

// The static is built on the first call, by whichever test runs first, and then shared until the
// program exits. Tests only read these files, since a change would reach the tests after them.
const ToneFiles& Tones() {
    static ToneFiles files;
    return files;
}

// Headless, logic only, on the virtual clock: game time drives the loopback mix.
kit::Config SoundConfig(bool audio, bool loopback, bool virtualClock) {
    // SoundTest turns on all three switches. The SoundSilentTest cases pass audio as false, and
    // the last of them also turns off the virtual clock.
    kit::Config c;
    c.title = "sound test";
    c.headless = true;
    c.drawing = false;
    c.virtualClock = virtualClock;
    c.audio = audio;
    c.loopbackAudio = loopback;
    return c;
}

// Each test starts and shuts down the kit for itself, so handles, listener settings and leftover
// mix do not carry over from one test to the next.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_EQ(kit::Init(SoundConfig(true, true, true)), 0);
        // The rate is 0 when there is no device. It must equal kRate because Run sizes its buffer
        // from that constant.
        ASSERT_EQ(kit::GetMixRate(), kRate) << "no loopback device";
        // Ten units to the metre is what turns the 300 units/s of the pitch test into 30 m/s.
        kit::SetSoundDistanceScale(10.0f);
        kit::SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        kit::SetListenerVelocity({0, 0, 0});
        // Plain LoadSound calls in the tests count on this being off. Load3D turns it on and
        // leaves it on, so a test that needs a flat sound loads it first or switches this off
        // again.
        kit::SetSound3DEnabled(false);
    }
    void TearDown() override { kit::Shutdown(); }

    // Advances game time in frames of about 1/60 s and returns what was mixed meanwhile.
    static std::vector<int16_t> Run(int ms) {
        // The last step is shortened so that the steps add up to exactly ms: Run(20) advances 16
        // and then 4. The tests that check just before and just after a sound's end depend on
        // this.
        for (int t = 0; t < ms; t += 16) kit::AdvanceVirtualClock(std::min(16, ms - t));
        // Two samples per frame, left then right, with the time rounded up to more than it needs:
        // Run(300) gets room for one second and Run(1000) for two.
        std::vector<int16_t> mixed(static_cast<size_t>(kRate) * 2 * (ms / 1000 + 1));
        int frames = kit::ReadMixedSamples(mixed.data(), static_cast<int>(mixed.size() / 2));
        // Cut to the frames really read. The zeros left at the end would otherwise pull down the
        // level that Rms reports.
        mixed.resize(static_cast<size_t>(frames) * 2);
        return mixed;
    }

    // The switch has to be on before the load for the sound to be positional. The default radius
    // of 500 keeps sources 50 units away well inside it. The caller unloads the handle.
    static int Load3D(const std::string& path, kit::Vec3 at, float radius = 500.0f) {
        kit::SetSound3DEnabled(true);
        int h = kit::LoadSound(path.c_str(), 3);
        kit::SetSound3DPosition(h, at);
        kit::SetSound3DRadius(h, radius);
        return h;
    }
};

TEST_F(SoundTest, PlayOnceEndsAfterItsLengthInGameTime) {
    for (const std::string* path : {&Tones().wav, &Tones().mp3}) {
        SCOPED_TRACE(*path);
        int h = kit::LoadSound(path->c_str(), 3);
        ASSERT_NE(h, -1);
        EXPECT_EQ(kit::GetSoundLengthMs(h), 1000);
        EXPECT_EQ(kit::GetSoundState(h), 0);
        ASSERT_EQ(kit::PlaySound(h, kit::PLAY_ONCE), 0);
        EXPECT_EQ(kit::GetSoundState(h), 1);
        // Game time that does not advance does not play: real time passing changes nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(kit::GetSoundState(h), 1);
        // 990 ms stops 10 ms short of the tone's end, and the next 20 ms carry it to 1010, so the
        // end is pinned between the two checks.
        std::vector<int16_t> mixed = Run(990);
        EXPECT_EQ(kit::GetSoundState(h), 1);
        EXPECT_GT(Rms(mixed, 0), 300.0);
        Run(20);
        EXPECT_EQ(kit::GetSoundState(h), 0);
        // Silence is tested as a level under 2.0 and not as zero, because the mix keeps a faint
        // dither floor.
        EXPECT_LT(Rms(Run(100), 0), 2.0);
        kit::UnloadHandle(h);
    }
}

TEST_F(SoundTest, LoopKeepsPlayingUntilStopped) {
    int h = kit::LoadSound(Tones().mp3.c_str(), 3);
    ASSERT_EQ(kit::PlaySound(h, kit::PLAY_LOOP), 0);
    // More than three lengths of the 1 s tone, so a sound played only once would have ended long
    // before.
    Run(3400);
    EXPECT_EQ(kit::GetSoundState(h), 1);
    EXPECT_GT(Rms(Run(200), 0), 300.0);  // across a wrap-around
    EXPECT_EQ(kit::StopSound(h), 0);
    EXPECT_EQ(kit::GetSoundState(h), 0);
    EXPECT_LT(Rms(Run(100), 0), 2.0);
}

TEST_F(SoundTest, VolumeFollowsTheSquareLawCurve) {
    // Plays a fresh handle at the given volume and returns the left channel's level over 500 ms.
    // The 600 ms after the unload keep one measurement out of the next. Only EXPECT checks fit
    // here, since ASSERT needs a function that returns nothing.
    auto levelAt = [](int volume) {
        int h = kit::LoadSound(Tones().wav.c_str(), 1);
        EXPECT_EQ(kit::GetSoundVolume(h), 255);
        kit::SetSoundVolume(h, volume);
        EXPECT_EQ(kit::GetSoundVolume(h), std::min(volume, 255));
        kit::PlaySound(h, kit::PLAY_ONCE);
        double rms = Rms(Run(500), 0);
        kit::UnloadHandle(h);
        Run(600);
        return rms;
    };
    // Levels are compared as ratios to full volume, so the tone's own loudness drops out. For 128
    // the expected ratio is 0.502 squared, about 0.25.
    double full = levelAt(255);
    EXPECT_NEAR(levelAt(128) / full, (128.0 / 255) * (128.0 / 255), 0.01);
    EXPECT_LT(levelAt(0), 2.0);
    EXPECT_NEAR(levelAt(1000) / full, 1.0, 0.01);  // clamped to 255
    EXPECT_EQ(kit::GetSoundVolume(-1), -1);
}

TEST_F(SoundTest, PositionalSoundIsHeardOnTheListenersSide) {
    // The world is left-handed: facing +z, +x is on the right; facing +x, +z is on the left.
    struct Case {
        kit::Vec3 front;
        kit::Vec3 source;
        bool right;
    };
    const Case cases[] = {
        {{0, 0, 1}, {50, 0, 0}, true},
        {{0, 0, 1}, {-50, 0, 0}, false},
        {{0, 0, -1}, {50, 0, 0}, false},
        {{1, 0, 0}, {0, 0, 50}, false},
        {{1, 0, 0}, {0, 0, -50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "front " << c.front.x << "," << c.front.z << " source "
                                        << c.source.x << "," << c.source.z);
        kit::SetListener({0, 0, 0}, c.front, {0, 1, 0});
        int h = Load3D(Tones().wav, c.source);
        kit::PlaySound(h, kit::PLAY_ONCE);
        std::vector<int16_t> mixed = Run(300);
        // Channel 0 is left and channel 1 is right. The factor of two below means a sound that is
        // merely centred fails either way.
        double left = Rms(mixed, 0), right = Rms(mixed, 1);
        if (c.right)
            EXPECT_GT(right, 2 * left);
        else
            EXPECT_GT(left, 2 * right);
        kit::UnloadHandle(h);
        Run(20);
    }
}

TEST_F(SoundTest, PositionalSoundFadesWithDistanceAndIsSilentBeyondItsRadius) {
    // The source lies straight ahead with a radius of 100, so 5, 50 and 95 are inside it and 150
    // is outside. Both channels are added because neither side is favoured.
    auto levelAt = [this](float distance) {
        int h = Load3D(Tones().wav, {0, 0, distance}, 100.0f);
        kit::PlaySound(h, kit::PLAY_ONCE);
        std::vector<int16_t> mixed = Run(300);
        kit::UnloadHandle(h);
        Run(20);
        return Rms(mixed, 0) + Rms(mixed, 1);
    };
    double near = levelAt(5), middle = levelAt(50), edge = levelAt(95);
    EXPECT_GT(near, 1.5 * middle);
    EXPECT_GT(middle, 2 * edge);
    EXPECT_GT(edge, 4.0);
    EXPECT_LT(levelAt(150), 4.0);  // both channels at the dither floor
}

TEST_F(SoundTest, MovingSourceOrListenerShiftsThePitch) {
    // 300 units/s is 30 m/s at 10 units per metre; sound travels at 343.3 m/s.
    struct Case {
        const char* name;
        bool positional;
        kit::Vec3 sourceVelocity;
        kit::Vec3 listenerVelocity;
        double pitch;
    };
    // The source sits at z = 100 and the listener at 0, so a negative source velocity or a
    // positive listener velocity closes the gap. The expected pitches come to about 1.096, 0.920
    // and 1.087.
    const Case cases[] = {
        {"still", true, {0, 0, 0}, {0, 0, 0}, 1.0},
        {"source approaching", true, {0, 0, -300}, {0, 0, 0}, 343.3 / (343.3 - 30)},
        {"source receding", true, {0, 0, 300}, {0, 0, 0}, 343.3 / (343.3 + 30)},
        {"listener approaching", true, {0, 0, 0}, {0, 0, 300}, (343.3 + 30) / 343.3},
        {"non-positional, listener moving", false, {0, 0, -300}, {0, 0, 300}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::SetSound3DEnabled(c.positional);
        int h = kit::LoadSound(Tones().wav.c_str(), 1);
        kit::SetSound3DPosition(h, {0, 0, 100});
        kit::SetSound3DVelocity(h, c.sourceVelocity);
        kit::SetListenerVelocity(c.listenerVelocity);
        kit::Vec3 sourceVelocity;
        ASSERT_EQ(kit::GetSound3DVelocity(h, &sourceVelocity), 0);
        EXPECT_EQ(sourceVelocity.z, c.sourceVelocity.z);
        EXPECT_EQ(kit::GetListenerVelocity().z, c.listenerVelocity.z);
        // Looped because the 100 ms run-in and the 1000 ms measured together outlast the 1 s tone.
        kit::PlaySound(h, kit::PLAY_LOOP);
        Run(100);
        // A 440 Hz tone crosses zero twice per cycle, 880 times a second. A pitch of 1.096 gives
        // about 964 crossings.
        int crossings = ZeroCrossings(Run(1000), 0);
        EXPECT_NEAR(crossings / 880.0, c.pitch, 0.01);
        kit::UnloadHandle(h);
        Run(20);
    }
}

TEST_F(SoundTest, APlaceOrSpeedOutOfRangeSpoilsNothingElse) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinitely far away: silent, and the sound beside it plays on at its own level.
    int steady = kit::LoadSound(Tones().wav.c_str(), 1);
    // Loaded while 3D is off, so it stays a flat reference when Load3D switches 3D on for the far
    // sound.
    kit::PlaySound(steady, kit::PLAY_LOOP);
    Run(100);
    double alone = Rms(Run(500), 0);
    int far = Load3D(Tones().wav, {inf, 0, 0});
    kit::PlaySound(far, kit::PLAY_LOOP);
    EXPECT_NEAR(Rms(Run(500), 0) / alone, 1.0, 0.01);
    kit::UnloadHandle(steady);
    kit::UnloadHandle(far);
    Run(20);
    // Near, but moving at no real speed: heard at its own pitch.
    int fast = Load3D(Tones().wav, {0, 0, 20});
    kit::SetSound3DVelocity(fast, {0, 0, -inf});
    kit::PlaySound(fast, kit::PLAY_LOOP);
    Run(100);
    std::vector<int16_t> mixed = Run(1000);
    EXPECT_GT(Rms(mixed, 0), 300.0);
    EXPECT_NEAR(ZeroCrossings(mixed, 0) / 880.0, 1.0, 0.01);
}

TEST_F(SoundTest, PauseHoldsThePlayingSoundsWhereTheyAreUntilResumed) {
    int once = kit::LoadSound(Tones().wav.c_str(), 3);
    int loop = kit::LoadSound(Tones().mp3.c_str(), 3);
    int later = kit::LoadSound(Tones().shortWav.c_str(), 3);
    kit::PlaySound(once, kit::PLAY_ONCE);
    kit::PlaySound(loop, kit::PLAY_LOOP);
    Run(600);

    kit::PauseAllSounds();
    EXPECT_EQ(kit::GetSoundState(once), 1) << "held, not ended";
    EXPECT_EQ(kit::GetSoundState(loop), 1);
    // The 2000 ms held are far more than the 400 ms the once-sound has left, so a hold that let
    // time run on would show up after the resume.
    EXPECT_LT(Rms(Run(2000), 0), 2.0);
    // A sound started while the others are held plays as usual.
    kit::PlaySound(later, kit::PLAY_ONCE);
    EXPECT_GT(Rms(Run(300), 0), 300.0);
    // With the 300 ms before, this makes 600 ms, past the end of the 500 ms sound.
    Run(300);
    EXPECT_EQ(kit::GetSoundState(later), 0);

    // Stopped while held: resuming leaves it stopped.
    kit::StopSound(loop);
    kit::ResumeAllSounds();
    EXPECT_EQ(kit::GetSoundState(loop), 0);
    EXPECT_EQ(kit::GetSoundState(later), 0) << "resume restarts nothing that was not held";
    // The once-sound goes on with the 400 ms it had left.
    EXPECT_GT(Rms(Run(380), 0), 300.0);
    EXPECT_EQ(kit::GetSoundState(once), 1);
    Run(40);
    EXPECT_EQ(kit::GetSoundState(once), 0);
    EXPECT_LT(Rms(Run(100), 0), 2.0);
}

TEST_F(SoundTest, OneHandlePlaysUpToItsBufferCountAtOnce) {
    // Plays started together add up; past three buffers the oldest play is restarted.
    int h = kit::LoadSound(Tones().wav.c_str(), 3);
    kit::PlaySound(h, kit::PLAY_ONCE);
    double single = Rms(Run(300), 0);
    Run(800);
    for (int plays : {2, 3, 4}) {
        SCOPED_TRACE(plays);
        for (int i = 0; i < plays; ++i) kit::PlaySound(h, kit::PLAY_ONCE);
        // Plays begun in the same instant are in step, so their levels add directly: 2, 3 and 4
        // plays give ratios of 2, 3 and 3.
        EXPECT_NEAR(Rms(Run(300), 0) / single, std::min(plays, 3), 0.05);
        Run(800);
    }
    // Staggered plays: the handle plays until the last one ends.
    kit::PlaySound(h, kit::PLAY_ONCE);
    Run(400);
    kit::PlaySound(h, kit::PLAY_ONCE);
    // Now at 1200 ms: the first play ended at 1000, while the second, begun at 400, lasts until
    // 1400. The next 220 ms pass that point.
    Run(800);
    EXPECT_EQ(kit::GetSoundState(h), 1);
    Run(220);
    EXPECT_EQ(kit::GetSoundState(h), 0);
}

TEST_F(SoundTest, DuplicatesShareDataAndReleaseSafely) {
    int master = kit::LoadSound(Tones().wav.c_str(), 3);
    int dup = kit::LoadSoundInstance(master, 3);
    ASSERT_NE(dup, -1);
    EXPECT_NE(dup, master);
    EXPECT_EQ(kit::GetSoundLengthMs(dup), 1000);

    kit::PlaySound(dup, kit::PLAY_LOOP);
    EXPECT_EQ(kit::UnloadHandle(master), 0);  // the duplicate keeps its data
    EXPECT_GT(Rms(Run(200), 0), 300.0);
    EXPECT_EQ(kit::GetSoundState(dup), 1);

    EXPECT_EQ(kit::UnloadHandle(dup), 0);  // stops it
    EXPECT_LT(Rms(Run(100), 0), 2.0);
    // From here on the handle is dead, and each call that takes it must answer -1.
    EXPECT_EQ(kit::UnloadHandle(dup), -1);
    EXPECT_EQ(kit::GetSoundState(dup), -1);
    EXPECT_EQ(kit::PlaySound(dup, kit::PLAY_ONCE), -1);
    EXPECT_EQ(kit::LoadSoundInstance(dup, 3), -1);
    EXPECT_EQ(kit::LoadSoundInstance(-1, 3), -1);
    EXPECT_EQ(kit::GetSoundLengthMs(-1), -1);
}

TEST_F(SoundTest, BadFilesGiveMinusOne) {
    const fs::path& dir = Tones().dir.path;
    std::vector<uint8_t> mp3 = Mp3(Sine(440, 1000, 0.1));
    std::vector<uint8_t> wav = Wav16(Sine(440, 1000, 0.1), 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Two iterators in braces pick the vector's range constructor, so each entry holds its own
    // copy of the leading bytes. 44 bytes is the length of a plain PCM WAV header, which leaves no
    // samples.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', '\n'}},
        {"mp3 cut in half", {mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 2)}},
        {"mp3 first bytes", {mp3.begin(), mp3.begin() + 100}},
        {"wav cut in half", {wav.begin(), wav.begin() + static_cast<long>(wav.size() / 2)}},
        {"wav header only", {wav.begin(), wav.begin() + 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (dir / "bad.bin").string();
        WriteFile(path, c.bytes);
        EXPECT_EQ(kit::LoadSound(path.c_str(), 3), -1);
    }
    EXPECT_EQ(kit::LoadSound((dir / "missing.mp3").string().c_str(), 3), -1);
    EXPECT_EQ(kit::LoadSound(dir.string().c_str(), 3), -1);
    EXPECT_EQ(kit::LoadSound(nullptr, 3), -1);
}

// Without a device the handles still work and play state follows the game's clock.
TEST(SoundSilentTest, PlayStateFollowsTheClockWithoutADevice) {
    struct Case {
        const char* name;
        bool loopback;
    };
    for (const Case& c : {Case{"loopback requested", true}, Case{"virtual clock only", false}}) {
        SCOPED_TRACE(c.name);
        // With audio off, asking for loopback must make no difference: both cases expect a mix
        // rate of 0 and no samples to read.
        ASSERT_EQ(kit::Init(SoundConfig(false, c.loopback, true)), 0);
        EXPECT_EQ(kit::GetMixRate(), 0);
        int once = kit::LoadSound(Tones().wav.c_str(), 3);
        int loop = kit::LoadSoundInstance(once, 3);
        ASSERT_NE(once, -1);
        kit::PlaySound(once, kit::PLAY_ONCE);
        kit::PlaySound(loop, kit::PLAY_LOOP);
        // With no mix involved the end can be checked to the millisecond: still playing at 999,
        // ended at 1000.
        kit::AdvanceVirtualClock(999);
        EXPECT_EQ(kit::GetSoundState(once), 1);
        kit::AdvanceVirtualClock(1);
        EXPECT_EQ(kit::GetSoundState(once), 0);
        kit::AdvanceVirtualClock(5000);
        EXPECT_EQ(kit::GetSoundState(loop), 1);
        kit::StopSound(loop);
        EXPECT_EQ(kit::GetSoundState(loop), 0);
        int16_t frame[2];
        EXPECT_EQ(kit::ReadMixedSamples(frame, 1), 0);
        kit::Shutdown();
        EXPECT_EQ(kit::GetSoundState(once), -1);  // shutdown releases every sound
    }
}

TEST(SoundSilentTest, AHeldSoundWithoutADeviceKeepsTheTimeItHadLeft) {
    ASSERT_EQ(kit::Init(SoundConfig(false, false, true)), 0);
    int h = kit::LoadSound(Tones().wav.c_str(), 1);
    kit::PlaySound(h, kit::PLAY_ONCE);
    kit::AdvanceVirtualClock(600);
    kit::PauseAllSounds();
    kit::AdvanceVirtualClock(5000);
    EXPECT_EQ(kit::GetSoundState(h), 1);
    kit::ResumeAllSounds();
    // 600 ms were played before the hold, so 400 remain. 399 and then 1 find the exact end, and
    // the 5000 ms held count for nothing.
    kit::AdvanceVirtualClock(399);
    EXPECT_EQ(kit::GetSoundState(h), 1);
    kit::AdvanceVirtualClock(1);
    EXPECT_EQ(kit::GetSoundState(h), 0);
    kit::Shutdown();
}

TEST(SoundSilentTest, PlayStateFollowsRealTimeOnTheRealClock) {
    ASSERT_EQ(kit::Init(SoundConfig(false, false, false)), 0);
    int h = kit::LoadSound(Tones().shortWav.c_str(), 1);
    using Clock = std::chrono::steady_clock;
    // Taken before PlaySound, so the measured time can't come out shorter than the time since the
    // sound started.
    const Clock::time_point start = Clock::now();
    kit::PlaySound(h, kit::PLAY_ONCE);
    // Asked until the kit says it ended, however slow this machine is today: not before its
    // 500 ms (give or take the clocks' whole milliseconds), and within a few seconds. A sound
    // that never played ends at once and fails the first.
    const auto elapsedMs = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // The 10 s limit ends the loop if the state never changes, and the check after it then reports
    // the failure.
    while (kit::GetSoundState(h) == 1 && elapsedMs() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(kit::GetSoundState(h), 0) << "still playing after 10 s";
    EXPECT_GE(elapsedMs(), 498.0) << "ended before its length";
    kit::Shutdown();
}

} // namespace
