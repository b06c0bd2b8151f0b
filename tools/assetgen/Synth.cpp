/*
 * Supplies the building blocks for synthesised sound: seeded noise, recursive filters, envelope
 * curves, and operations that mix, reverberate, loop, level and fade whole tracks. Filters and
 * noise sources carry state from one sample to the next, so each signal needs its own instance and
 * its samples must be fed in order. The track operations write into the track they are given,
 * except loop folding, which returns a new one.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

int SamplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

uint32_t Random::Next() {
    // A zero state would stay zero through every shift and xor, which is why the constructor
    // replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just below 1.
float Random::Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares Process that step. The sample history is left alone, so a retuned
    // filter carries on from where it was.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::SetLowPass(double freq, double q) {
    // The clamp keeps the frequency between 10 Hz and 19845 Hz, below half the sample rate. q must
    // not be zero, as it divides on the next line.
    const double w = 2 * kPi * std::clamp(freq, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(double freq, double q) {
    const double w = 2 * kPi * std::clamp(freq, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(double freq, double q) {
    const double w = 2 * kPi * std::clamp(freq, 10.0, kSampleRate * 0.45) / kSampleRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value has to move before the newer one overwrites it, for inputs and outputs
    // alike.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

float BrownNoise::Next() {
    // The leak bounds the sum at 0.06 / 0.005 = 12 in theory, so the output is not confined to
    // -1..1.
    state_ = state_ * 0.995f + random_.Signed() * 0.06f;
    return state_;
}

float AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is never taken and the envelope starts at 1, without a
    // division by zero.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Window(double t, double length, double fadeIn, double fadeOut) {
    if (t < 0 || t > length) return 0;
    double g = 1;
    if (fadeIn > 0 && t < fadeIn) g = t / fadeIn;
    // Where the two fades overlap, the lower gain wins.
    if (fadeOut > 0 && t > length - fadeOut) g = std::min(g, (length - t) / fadeOut);
    return static_cast<float>(g);
}

void MixInto(Track& target, const Track& source, int at, float gain) {
    for (size_t i = 0; i < source.size(); ++i) {
        // A negative start is allowed: at = -100 begins with source sample 100.
        const long j = at + static_cast<long>(i);
        if (j >= 0 && j < static_cast<long>(target.size())) target[j] += source[i] * gain;
    }
}

namespace {

// Feedback delay line. The low-pass inside the loop makes each echo duller than the one before,
// and feedback below 1 lets the echoes die out.
class Comb {
public:
    Comb(int length, float feedback, float damping)
        : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}
    float Process(float x) {
        const float y = buffer_[pos_];
        filtered_ = y * (1 - damping_) + filtered_ * damping_;
        buffer_[pos_] = x + filtered_ * feedback_;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
    float feedback_, damping_, filtered_ = 0;
};

// Spreads the comb echoes into a denser tail. The slot is read before it is overwritten, so the
// delay is the full buffer length.
class AllPass {
public:
    explicit AllPass(int length) : buffer_(length, 0.0f) {}
    float Process(float x) {
        const float delayed = buffer_[pos_];
        const float y = -x + delayed;
        buffer_[pos_] = x + delayed * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

} // namespace

void AddReverb(Track& track, float roomSize, float damping, float wet, uint32_t seed) {
    // Classic comb lengths (in samples at 44.1 kHz), nudged per seed so the two stereo
    // channels decorrelate.
    Random random(seed);
    const int combLengths[4] = {1116, 1188, 1277, 1356};
    const int allPassLengths[2] = {556, 441};
    std::vector<Comb> combs;
    for (int length : combLengths)
        combs.emplace_back(length + static_cast<int>(random.Uniform() * 60), roomSize, damping);
    std::vector<AllPass> allPasses;
    for (int length : allPassLengths) allPasses.emplace_back(length + static_cast<int>(random.Uniform() * 20));
    // The track keeps its length, so a tail ringing past the last sample is lost unless the track
    // ends in silence.
    for (float& sample : track) {
        float sum = 0;
        for (Comb& comb : combs) sum += comb.Process(sample * 0.25f);
        for (AllPass& allPass : allPasses) sum = allPass.Process(sum);
        sample += sum * wet;
    }
}

Track FoldLoop(const Track& rendered, int loopSamples, int fold) {
    // The render must hold at least loopSamples samples, and fold must not exceed loopSamples.
    Track loop(rendered.begin(), rendered.begin() + loopSamples);
    for (int i = 0; i < fold && loopSamples + i < static_cast<int>(rendered.size()); ++i) {
        // At i = 0 the weight is 0, so the loop opens with the sample that followed its last one
        // in the render.
        const float w = static_cast<float>(i) / static_cast<float>(fold);
        loop[i] = rendered[i] * w + rendered[loopSamples + i] * (1 - w);
    }
    return loop;
}

namespace {

float Peak(const Track& track) {
    float peak = 0;
    for (float s : track) peak = std::max(peak, std::fabs(s));
    return peak;
}

void ScaleAndClip(Track& track, float gain) {
    for (float& s : track) {
        // A value of 1.0 comes out as 0.9 + 0.1 * tanh(1), about 0.976.
        const float x = s * gain;
        // Linear up to 0.9, then a tanh knee that never passes 1.
        s = std::fabs(x) <= 0.9f ? x : std::copysign(0.9f + 0.1f * std::tanh((std::fabs(x) - 0.9f) / 0.1f), x);
    }
}

} // namespace

void NormalizePair(Track& left, Track& right, float peak) {
    const float p = std::max(Peak(left), Peak(right));
    // A silent pair has no peak to divide by and is left as it is.
    if (p <= 0) return;
    ScaleAndClip(left, peak / p);
    ScaleAndClip(right, peak / p);
}

void FadeEnds(Track& track, double fadeInSeconds, double fadeOutSeconds) {
    const int n = static_cast<int>(track.size());
    const int in = std::min(n, SamplesFor(fadeInSeconds));
    const int out = std::min(n, SamplesFor(fadeOutSeconds));
    // A fade of zero samples skips the loop, so there is no division by zero. Otherwise the
    // outermost sample becomes exactly 0.
    for (int i = 0; i < in; ++i) track[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) track[n - 1 - i] *= static_cast<float>(i) / out;
}

} // namespace assetgen
