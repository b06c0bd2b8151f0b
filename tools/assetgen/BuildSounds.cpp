// The game's thirteen sounds, synthesised and encoded to MP3. Positional sounds are mono (only
// mono sources are placed in 3D); music and ambience that never move are stereo.
#include <cmath>
#include <string>
#include <vector>

#include "Files.h"
#include "Generators.h"
#include "Mp3.h"
#include "Synth.h"
#include "Voices.h"

namespace assetgen {

namespace {

struct Sound {
    Track left, right;   // right empty for mono
    bool loop = false;
};

double Seconds(int sample) { return static_cast<double>(sample) / kSampleRate; }

// A continuous tone in a loop must run a whole number of cycles per loop, or the seam jumps.
double FitToLoop(double freq, double loopSeconds) { return std::round(freq * loopSeconds) / loopSeconds; }

// Noise that repeats every `period` samples, so filtered beds are as periodic as the loop.
class LoopNoise {
public:
    LoopNoise(int period, uint32_t seed) : table_(period) {
        Random random(seed);
        for (float& v : table_) v = random.Signed();
    }
    float At(int sample) const { return table_[sample % table_.size()]; }

private:
    Track table_;
};

// The space a sound is heard in: the reverb's room size, damping and wet level.
struct Room {
    float size, damping, wet;
};

// Stereo from one mono render: a second reverb seed gives the width. Mono stays mono (the
// game places those in 3D).
Sound InRoom(Track dry, Room room, bool stereo) {
    Sound s;
    if (stereo) s.right = dry;
    s.left = std::move(dry);
    AddReverb(s.left, room.size, room.damping, room.wet, 11);
    if (stereo) AddReverb(s.right, room.size, room.damping, room.wet, 23);
    return s;
}

Sound OneShot(Track dry, Room room, bool stereo, double fadeOutSeconds, float peak) {
    Sound s = InRoom(std::move(dry), room, stereo);
    FadeEnds(s.left, 0.002, fadeOutSeconds);
    if (stereo) FadeEnds(s.right, 0.002, fadeOutSeconds);
    NormalizePair(s.left, s.right, peak);
    return s;
}

// A loop rendered `foldSeconds` past its end: the overhang folds back into the start.
Sound Loop(Track dry, Room room, bool stereo, double loopSeconds, double foldSeconds, float peak) {
    Sound s = InRoom(std::move(dry), room, stereo);
    NormalizePair(s.left, s.right, peak);
    s.left = FoldLoop(s.left, SamplesFor(loopSeconds), SamplesFor(foldSeconds));
    if (stereo) s.right = FoldLoop(s.right, SamplesFor(loopSeconds), SamplesFor(foldSeconds));
    s.loop = true;
    return s;
}

// Events of a loop: each is placed at its time and again one loop later, so what rings past
// the end is there to fold back into the start.
void PlaceLooped(Track& target, const Track& event, double at, double loopSeconds) {
    MixInto(target, event, SamplesFor(at), 1.0f);
    MixInto(target, event, SamplesFor(at + loopSeconds), 1.0f);
}

// --- Music ---------------------------------------------------------------------------------

Sound TitleBgm() {
    const double loop = 24.0, fold = 3.0;
    const int n = SamplesFor(loop + fold);
    Track mix(n, 0.0f);

    // Drones: A1 against B-flat1 a semitone up, and the D below, breathing slowly.
    const double drones[] = {FitToLoop(55.0, loop), FitToLoop(58.27, loop), FitToLoop(36.71, loop),
                             FitToLoop(110.3, loop)};
    const float droneGain[] = {0.22f, 0.12f, 0.25f, 0.05f};
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < n; ++i) {
            const double t = Seconds(i);
            const double breath = 0.7 + 0.3 * std::sin(2 * kPi * t * (d + 1) / loop + d);
            mix[i] += static_cast<float>(droneGain[d] * breath * std::sin(2 * kPi * drones[d] * t + d * 0.7));
        }
    }

    // Wind: loop-periodic noise through a slowly wandering band-pass, in gusts.
    LoopNoise noise(SamplesFor(loop), 7);
    Biquad band;
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        if (i % 64 == 0) band.SetBandPass(420 + 260 * std::sin(2 * kPi * 3 * t / loop), 2.5);
        const double gust = 0.5 + 0.5 * std::sin(2 * kPi * 2 * t / loop - 1.0) * std::sin(2 * kPi * 5 * t / loop);
        mix[i] += band.Process(noise.At(i)) * static_cast<float>(0.10 + 0.22 * gust * gust);
    }

    // The motif: a sparse, out-of-tune piano in D minor, falling away from a high A.
    struct Note {
        double at, hz;
        float gain;
    };
    const Note motif[] = {
        {1.0, 880.0, 0.5f},  {2.2, 698.5, 0.42f}, {3.4, 659.3, 0.42f}, {4.6, 587.3, 0.5f},
        {6.8, 466.2, 0.38f}, {9.0, 880.0, 0.5f},  {10.2, 698.5, 0.42f}, {11.4, 659.3, 0.4f},
        {12.6, 554.4, 0.55f}, {16.0, 587.3, 0.4f}, {17.0, 523.3, 0.35f}, {18.0, 466.2, 0.42f},
        {19.6, 440.0, 0.5f}, {19.62, 293.7, 0.3f},
    };
    uint32_t seed = 100;
    for (const Note& note : motif) {
        Track piano = PianoNote(note.hz, 4.5, 9.0f, ++seed);
        for (float& s : piano) s *= note.gain;
        PlaceLooped(mix, piano, note.at, loop);
    }

    return Loop(std::move(mix), {0.86f, 0.35f, 0.45f}, true, loop, fold, 0.8f);
}

Sound StartSE() {
    const double length = 3.0;
    const int n = SamplesFor(length);
    Track mix(n, 0.0f);
    MixInto(mix, Thump(90, 32, 1.1, length), 0, 1.0f);
    MixInto(mix, NoiseHit(180, 0.7, 0.002, 0.35, length, 3), 0, 0.9f);
    // A low brass stab a tritone wide, swelling in and dying away.
    const double cluster[] = {73.4, 77.8, 103.8, 110.0 * 1.004};
    MixInto(mix,
            SawCluster(cluster, 4, 700, [](double t) { return AttackDecay(t, 0.06, 0.9); }, length, 5), 0,
            0.9f);
    return OneShot(std::move(mix), {0.88f, 0.3f, 0.5f}, true, 0.4, 0.9f);
}

Sound EscapeBgm() {
    // 32 beats at 128 per minute: the loop is a whole number of bars.
    const double loop = 15.0, fold = 1.0, beat = loop / 32.0;
    const int n = SamplesFor(loop + fold);
    Track mix(n, 0.0f);

    // Heartbeat on every beat: lub, and a softer dub.
    const Track lub = Thump(95, 48, 0.09, 0.4), dub = Thump(80, 42, 0.08, 0.4);
    for (int b = 0; b < 32; ++b) {
        PlaceLooped(mix, lub, b * beat, loop);
        Track soft = dub;
        for (float& v : soft) v *= 0.6f;
        PlaceLooped(mix, soft, b * beat + 0.16, loop);
    }

    // Low strings pulsing in eighths: D, D, D, E-flat.
    const double roots[] = {73.42, 73.42, 73.42, 77.78};
    for (int e = 0; e < 64; ++e) {
        const double root = roots[(e / 8) % 4];
        const double voices[] = {root, root * 1.006, root * 2 * 0.997};
        Track pulse = SawCluster(voices, 3, 520, [&](double t) { return AttackDecay(t, 0.01, 0.09); }, beat / 2 + 0.2,
                                 static_cast<uint32_t>(e + 1));
        PlaceLooped(mix, pulse, e * beat / 2, loop);
    }

    // A dissonant stab every four bars, and a high screeching tremolo over the second half.
    const double stab[] = {146.8, 155.6, 207.7, 293.7 * 1.01};
    for (int bar = 0; bar < 2; ++bar) {
        Track hit = SawCluster(stab, 4, 2400, [](double t) { return AttackDecay(t, 0.005, 0.35); }, 1.4,
                               static_cast<uint32_t>(40 + bar));
        PlaceLooped(mix, hit, bar * 16 * beat, loop);
    }
    Track screech(SamplesFor(loop / 2 + 0.5), 0.0f);
    {
        Oscillator a, b;
        for (size_t i = 0; i < screech.size(); ++i) {
            const double t = Seconds(static_cast<int>(i));
            const double vibrato = 1.0 + 0.006 * std::sin(2 * kPi * 6.0 * t);
            const float tremolo = 0.6f + 0.4f * static_cast<float>(std::sin(2 * kPi * 12.0 * t));
            screech[i] = (a.Saw(1174.7 * vibrato) + b.Saw(1244.5 / vibrato)) * 0.05f * tremolo *
                         Window(t, loop / 2 + 0.5, 1.5, 0.6);
        }
        Biquad soften;
        soften.SetLowPass(3000, 0.7);
        for (float& v : screech) v = soften.Process(v);
    }
    PlaceLooped(mix, screech, loop / 2 - 0.3, loop);

    return Loop(std::move(mix), {0.7f, 0.4f, 0.25f}, false, loop, fold, 0.85f);
}

Sound GameOverSE() {
    const double length = 4.0;
    const int n = SamplesFor(length);
    Track mix(n, 0.0f);
    MixInto(mix, Thump(70, 25, 1.6, length), 0, 1.2f);
    MixInto(mix, NoiseHit(900, 0.5, 0.001, 0.6, length, 9), 0, 0.7f);
    // A cluster that sinks an octave as it dies, driven into distortion.
    Track sink(n, 0.0f);
    Oscillator voices[5];
    const double base[] = {110.0, 116.5, 155.6, 220.0 * 1.01, 233.1};
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double glide = std::pow(0.5, t / 3.0);
        float v = 0;
        for (int k = 0; k < 5; ++k) v += voices[k].Saw(base[k] * glide);
        sink[i] = std::tanh(v * 0.8f) * AttackDecay(t, 0.02, 1.4);
    }
    Biquad dark;
    dark.SetLowPass(1500, 0.8);
    for (float& v : sink) v = dark.Process(v);
    MixInto(mix, sink, 0, 0.6f);
    return OneShot(std::move(mix), {0.9f, 0.3f, 0.55f}, true, 0.8, 0.9f);
}

// --- Effects -------------------------------------------------------------------------------

Track Footstep(float weight, uint32_t seed) {
    const double length = 0.35;
    Track step(SamplesFor(length), 0.0f);
    MixInto(step, Thump(110, 62, 0.045, length), 0, 0.9f * weight);
    MixInto(step, NoiseHit(420, 3.0, 0.001, 0.03, length, seed), 0, 1.4f);
    MixInto(step, NoiseHit(1300, 4.0, 0.001, 0.018, length, seed + 1), SamplesFor(0.004), 0.8f);
    // The board answers a moment later.
    MixInto(step, NoiseHit(230, 12.0, 0.002, 0.06, length, seed + 2), SamplesFor(0.01), 0.9f);
    return step;
}

Sound PlayerWalkSE() {
    const double loop = 0.9, fold = 0.3;
    Track mix(SamplesFor(loop + fold), 0.0f);
    PlaceLooped(mix, Footstep(1.0f, 1), 0.02, loop);
    PlaceLooped(mix, Footstep(0.85f, 7), 0.47, loop);
    return Loop(std::move(mix), {0.5f, 0.5f, 0.12f}, false, loop, fold, 0.8f);
}

Sound GhostScreamSE() {
    const double length = 2.0;
    const int n = SamplesFor(length);
    Track mix(n, 0.0f);
    auto envelope = [length](double t) { return AttackDecay(t, 0.08, 1e9) * Window(t, length, 0, 0.7); };
    // Three throats a little apart in pitch and vowel, rising to a shriek and sagging.
    const double pitchScale[] = {1.0, 1.47, 0.71};
    const Formants open = {900, 1400, 2900}, shriek = {1100, 2200, 3500};
    for (int layer = 0; layer < 3; ++layer) {
        const double scale = pitchScale[layer];
        auto pitch = [scale](double t) {
            const double contour = 620 + 480 * std::min(1.0, t / 0.35) - 220 * std::max(0.0, t - 1.0);
            return scale * contour * (1.0 + 0.03 * std::sin(2 * kPi * 7.3 * t));
        };
        MixInto(mix, Voice(pitch, envelope, open, shriek, 0.5f, length, 60 + layer), 0, layer == 0 ? 1.0f : 0.5f);
    }
    // Ring modulation takes the human out of it.
    for (int i = 0; i < n; ++i) mix[i] *= 0.7f + 0.3f * static_cast<float>(std::sin(2 * kPi * 83.0 * Seconds(i)));
    MixInto(mix, NoiseHit(3200, 1.0, 0.05, 0.8, length, 66), 0, 0.25f);
    return OneShot(std::move(mix), {0.8f, 0.3f, 0.3f}, false, 0.2, 0.9f);
}

Sound GhostWalkSE() {
    const double length = 2.7;
    Track mix(SamplesFor(length), 0.0f);
    const double steps[] = {0.05, 0.95, 1.85};
    for (int k = 0; k < 3; ++k) {
        const int at = SamplesFor(steps[k]);
        MixInto(mix, Thump(75, 38, 0.12, 0.5), at, 1.0f);
        MixInto(mix, NoiseHit(300, 2.0, 0.001, 0.05, 0.4, 80 + k), at, 0.8f);
        // The drag of the other foot over the boards.
        Track drag = NoiseHit(650, 1.2, 0.25, 0.2, 0.7, 90 + k);
        for (size_t i = 0; i < drag.size(); ++i) drag[i] *= Window(Seconds(static_cast<int>(i)), 0.7, 0.3, 0.3);
        MixInto(mix, drag, at + SamplesFor(0.15), 0.9f);
        const double creak[] = {380, 910};
        MixInto(mix,
                StickSlip([](double t) { return 45 + 30 * t; }, [](double t) { return Window(t, 0.3, 0.05, 0.1); },
                          creak, 2, 18, 0.3, 95 + k),
                at + SamplesFor(0.05), 0.15f);
    }
    return OneShot(std::move(mix), {0.75f, 0.4f, 0.3f}, false, 0.15, 0.85f);
}

Sound DoorOpenSE() {
    const double length = 1.0;
    Track mix(SamplesFor(length), 0.0f);
    MixInto(mix, NoiseHit(2500, 3.0, 0.0005, 0.01, 0.1, 120), 0, 0.8f);   // the latch
    const double hinge[] = {640, 1480, 2650};
    MixInto(mix,
            StickSlip([](double t) { return 38 + 110 * std::sin(kPi * std::min(1.0, t / 0.85)); },
                      [](double t) { return Window(t, 0.9, 0.12, 0.25); }, hinge, 3, 14, 0.95, 121),
            SamplesFor(0.05), 1.0f);
    return OneShot(std::move(mix), {0.6f, 0.4f, 0.18f}, false, 0.05, 0.85f);
}

Sound DoorCloseSE() {
    const double length = 0.8;
    Track mix(SamplesFor(length), 0.0f);
    MixInto(mix, Thump(85, 45, 0.14, length), 0, 1.0f);
    MixInto(mix, NoiseHit(900, 0.8, 0.001, 0.04, length, 130), 0, 0.7f);
    MixInto(mix, NoiseHit(210, 6.0, 0.002, 0.12, length, 131), 0, 0.8f);
    MixInto(mix, NoiseHit(3000, 4.0, 0.0005, 0.008, 0.1, 132), SamplesFor(0.03), 0.5f);   // the latch catching
    return OneShot(std::move(mix), {0.65f, 0.45f, 0.22f}, false, 0.1, 0.9f);
}

Sound InDoorSE() {
    const double loop = 10.0, fold = 1.0;
    const int n = SamplesFor(loop + fold);
    Track mix(n, 0.0f);
    // Mains hum and its harmonics, swelling a little; a rumble of the house; thin air.
    const double hum[] = {50, 100, 150, 200};
    const float humGain[] = {0.10f, 0.06f, 0.035f, 0.015f};
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double swell = 0.8 + 0.2 * std::sin(2 * kPi * 3 * t / loop);
        float v = 0;
        for (int k = 0; k < 4; ++k) v += humGain[k] * static_cast<float>(std::sin(2 * kPi * hum[k] * t + k));
        mix[i] += v * static_cast<float>(swell);
    }
    LoopNoise noise(SamplesFor(loop), 140);
    Biquad rumble, air;
    rumble.SetLowPass(120, 0.7);
    air.SetBandPass(4000, 0.5);
    float brown = 0;
    for (int i = 0; i < n; ++i) {
        brown = brown * 0.995f + noise.At(i) * 0.06f;
        mix[i] += rumble.Process(brown) * 1.2f + air.Process(noise.At(i + 12345)) * 0.01f;
    }
    // A distant settling creak once per loop.
    const double beam[] = {300, 720};
    PlaceLooped(mix,
                StickSlip([](double t) { return 25 + 20 * t; }, [](double t) { return Window(t, 0.6, 0.2, 0.3) * 0.06f; },
                          beam, 2, 20, 0.6, 141),
                6.2, loop);
    return Loop(std::move(mix), {0.7f, 0.5f, 0.2f}, true, loop, fold, 0.5f);
}

Sound ManHurtSE() {
    const double length = 1.5;
    auto pitch = [](double t) {
        // A catch in the throat, the cry breaking upward, then sinking into a groan.
        if (t < 0.08) return 170.0 + 500 * t;
        return 260.0 * std::exp(-(t - 0.08) * 0.45) * (1.0 + 0.02 * std::sin(2 * kPi * 5.5 * t));
    };
    auto envelope = [length](double t) { return AttackDecay(t, 0.03, 1e9) * Window(t, length, 0, 0.9); };
    Track mix = Voice(pitch, envelope, Formants{780, 1250, 2600}, Formants{450, 850, 2400}, 0.35f, length, 150);
    // A roughness an octave down: the voice cracking under strain.
    MixInto(mix, Voice([&](double t) { return pitch(t) * 0.5; }, envelope, Formants{700, 1150, 2500},
                       Formants{420, 800, 2300}, 0.2f, length, 151),
            0, 0.3f);
    return OneShot(std::move(mix), {0.6f, 0.4f, 0.15f}, false, 0.1, 0.85f);
}

Sound BodyFallSE() {
    const double length = 1.2;
    Track mix(SamplesFor(length), 0.0f);
    struct Hit {
        double at, hz;
        float gain;
    };
    const Hit hits[] = {{0.0, 90, 0.6f}, {0.22, 70, 1.0f}, {0.42, 110, 0.45f}, {0.68, 80, 0.25f}};
    uint32_t seed = 160;
    for (const Hit& hit : hits) {
        const int at = SamplesFor(hit.at);
        MixInto(mix, Thump(hit.hz, hit.hz * 0.5, 0.12, 0.5), at, hit.gain);
        MixInto(mix, NoiseHit(hit.hz * 6, 1.0, 0.001, 0.05, 0.3, ++seed), at, hit.gain * 0.6f);
    }
    return OneShot(std::move(mix), {0.6f, 0.5f, 0.2f}, false, 0.15, 0.9f);
}

Sound MoveChairSE() {
    const double length = 1.2;
    Track mix(SamplesFor(length), 0.0f);
    const double legs[] = {450, 1100, 2300};
    // Two shoves across the floor, chattering, then the chair tips and knocks down.
    MixInto(mix,
            StickSlip([](double t) { return 160 + 90 * std::sin(2 * kPi * 2.1 * t); },
                      [](double t) { return Window(t, 0.35, 0.03, 0.08) + Window(t - 0.42, 0.4, 0.03, 0.1); }, legs, 3,
                      9, 0.85, 180),
            0, 2.5f);
    MixInto(mix, Thump(120, 70, 0.08, 0.35), SamplesFor(0.9), 0.5f);
    MixInto(mix, NoiseHit(700, 2.0, 0.001, 0.05, 0.3, 181), SamplesFor(0.9), 0.4f);
    return OneShot(std::move(mix), {0.6f, 0.45f, 0.18f}, false, 0.1, 0.85f);
}

struct Recipe {
    const char* name;
    Sound (*make)();
};

} // namespace

bool BuildSounds(const std::string& root) {
    const Recipe recipes[] = {
        {"TitleBgm", TitleBgm},         {"StartSE", StartSE},         {"EscapeBgm", EscapeBgm},
        {"GameOverSE", GameOverSE},     {"PlayerWalkSE", PlayerWalkSE}, {"GhostScreamSE", GhostScreamSE},
        {"GhostWalkSE", GhostWalkSE},   {"DoorOpenSE", DoorOpenSE},   {"DoorCloseSE", DoorCloseSE},
        {"InDoorSE", InDoorSE},         {"ManHurtSE", ManHurtSE},     {"BodyFallSE", BodyFallSE},
        {"MoveChairSE", MoveChairSE},
    };
    bool ok = true;
    for (const Recipe& recipe : recipes) {
        const Sound sound = recipe.make();
        Mp3Options options;
        options.loop = sound.loop;
        options.bitrateKbps = sound.right.empty() ? 96 : 160;
        const std::vector<uint8_t> mp3 = EncodeMp3(sound.left, sound.right, options);
        ok = !mp3.empty() && WriteFileBytes(root + "/Assets/Sound/" + recipe.name + ".mp3", mp3) && ok;
    }
    return ok;
}

} // namespace assetgen
