// Small sound-synthesis toolkit for the asset builder: seeded noise, filters, envelopes, a
// reverb and loop folding. Everything is deterministic: no clock, no global state.
#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Track = std::vector<float>;  // mono samples, nominally -1..1

int SamplesFor(double seconds);

// xorshift32: the same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Uniform();                 // 0..1
    float Signed() { return Uniform() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t state_;
};

// RBJ biquad. Coefficients may be changed between samples (sweeps keep their state).
class Biquad {
public:
    void SetLowPass(double freq, double q);
    void SetHighPass(double freq, double q);
    void SetBandPass(double freq, double q);   // unit gain at the centre
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Brown-ish noise: integrated white noise with a leak, for rumbles and wind beds.
class BrownNoise {
public:
    explicit BrownNoise(uint32_t seed) : random_(seed) {}
    float Next();

private:
    Random random_;
    float state_ = 0;
};

// Envelopes, t in seconds from the event start.
float AttackDecay(double t, double attack, double decay);   // 0 -> 1 linear, then exp(-t/decay)
float Window(double t, double length, double fadeIn, double fadeOut);  // 1 inside, ramps at ends

// Mixes `source` into `target` starting at sample `at`, scaled; samples outside are dropped.
void MixInto(Track& target, const Track& source, int at, float gain);

// Schroeder reverb (four combs, two all-passes) mixed wet into the track, in place.
void AddReverb(Track& track, float roomSize, float damping, float wet, uint32_t seed);

// Makes a loop of `loopSamples` from a render that runs `loopSamples + fold` samples with a
// schedule repeating every loopSamples: the overhang is cross-faded into the start, so the
// last sample runs on into the first without a step and ringing tails carry over.
Track FoldLoop(const Track& rendered, int loopSamples, int fold);

// Scales both channels (right may be empty) by one gain so the louder peak is `peak`, with a
// soft knee on anything left above 0.9.
void NormalizePair(Track& left, Track& right, float peak);

// Short fades at both ends of a one-shot so it starts and stops without a click.
void FadeEnds(Track& track, double fadeInSeconds, double fadeOutSeconds);

} // namespace assetgen
