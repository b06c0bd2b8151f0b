/*
 * Renders single sounds into new tracks, sample by sample: struck strings, thumps, noise bursts,
 * creaks, a voice and a saw chord. A renderer takes an oscillator or seeded noise as its source,
 * filters it where the sound needs it, and multiplies it by an envelope. Noise draws come from one
 * generator in a set order, so adding or moving a draw changes those that follow. Levels are not
 * normalised here and may pass 1.
 */
#include "Voices.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Correction that rounds off the jump of a sawtooth over the sample before and after it. t is the
// phase in 0..1 and dt the phase step. At t = 0 it returns -1, which puts the saw at 0, halfway
// through its jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Seconds(int sample) { return static_cast<double>(sample) / kSampleRate; }

} // namespace

float Oscillator::Saw(double freq) {
    const double dt = freq / kSampleRate;
    const double value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
    // Phase is accumulated rather than computed from time, so the frequency may change at every
    // call without a jump in the wave.
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

float Oscillator::Sine(double freq) {
    const double value = std::sin(2.0 * kPi * phase_);
    phase_ += freq / kSampleRate;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

Track PianoNote(double freq, double seconds, float detuneCents, uint32_t seed) {
    Random random(seed);
    const int n = SamplesFor(seconds);
    Track out(n, 0.0f);
    const double inharmonicity = 0.0004;
    for (int string = 0; string < 2; ++string) {
        // Each string moves by half the detuning: 10 cents puts them 5 below and 5 above, and the
        // pair beats slowly.
        const double f = freq * std::pow(2.0, (string == 0 ? -detuneCents : detuneCents) / 2400.0);
        for (int k = 1; k <= 6; ++k) {
            // Stiffness stretches the upper partials: the sixth lies at about 6.04 times the
            // fundamental.
            const double fk = k * f * std::sqrt(1.0 + inharmonicity * k * k);
            // Higher partials would only lie further up, so the loop can stop before they near
            // half the sample rate and alias.
            if (fk > kSampleRate * 0.4) break;
            const double amp = 0.5 / std::pow(k, 1.3);
            // Upper partials fade sooner: a time constant of 2.6 s for the first, about 0.62 s for
            // the sixth.
            const double decay = 2.6 / std::pow(k, 0.8);
            const double phase = random.Uniform();
            for (int i = 0; i < n; ++i) {
                const double t = Seconds(i);
                out[i] += static_cast<float>(amp * std::exp(-t / decay) * std::sin(2 * kPi * (fk * t + phase)));
            }
        }
    }
    // The hammer: a few milliseconds of filtered noise.
    Biquad hammer;
    hammer.SetBandPass(freq * 4, 1.5);
    for (int i = 0; i < n && i < SamplesFor(0.02); ++i)
        out[i] += hammer.Process(random.Signed()) * 0.3f * AttackDecay(Seconds(i), 0.001, 0.005);
    // The huge decay leaves only the 3 ms attack ramp, since each partial already decays by
    // itself. The window fades the last 50 ms.
    for (int i = 0; i < n; ++i) out[i] *= AttackDecay(Seconds(i), 0.003, 1e9) * Window(Seconds(i), seconds, 0, 0.05);
    return out;
}

Track Thump(double startHz, double endHz, double decaySeconds, double seconds) {
    const int n = SamplesFor(seconds);
    Track out(n, 0.0f);
    Oscillator osc;
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The pitch glides down with a 50 ms time constant: from 120 to 40 Hz, it is near 69 Hz
        // after 0.05 s.
        const double f = endHz + (startHz - endHz) * std::exp(-t / 0.05);
        out[i] = osc.Sine(f) * AttackDecay(t, 0.004, decaySeconds) * Window(t, seconds, 0, 0.02);
    }
    return out;
}

Track NoiseHit(double centerHz, double q, double attack, double decay, double seconds, uint32_t seed) {
    Random random(seed);
    Biquad filter;
    filter.SetBandPass(centerHz, q);
    const int n = SamplesFor(seconds);
    Track out(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        out[i] = filter.Process(random.Signed()) * AttackDecay(t, attack, decay) * Window(t, seconds, 0, 0.02);
    }
    return out;
}

Track StickSlip(const std::function<double(double)>& rateHz, const std::function<float(double)>& envelope,
                const double* resonancesHz, int resonanceCount, double q, double seconds, uint32_t seed) {
    Random random(seed);
    const int n = SamplesFor(seconds);
    std::vector<Biquad> bodies(resonanceCount);
    // The caller's array must hold resonanceCount frequencies.
    for (int r = 0; r < resonanceCount; ++r) bodies[r].SetBandPass(resonancesHz[r], q);
    Track out(n, 0.0f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // Each slip is a sharp impulse; its size and the next interval wobble a little.
        phase += rateHz(t) * (1.0 + 0.25 * random.Signed()) / kSampleRate;
        float excite = random.Signed() * 0.02f;
        if (phase >= 1.0) {
            // Subtracting 1 instead of resetting keeps the leftover fraction, so slips do not
            // drift late against the requested rate.
            phase -= 1.0;
            excite += 0.8f + 0.4f * random.Uniform();
        }
        float sum = 0;
        // Later resonators count for less: weights 1, 0.67, 0.5 and so on.
        for (int r = 0; r < resonanceCount; ++r) sum += bodies[r].Process(excite) / (1.0f + r * 0.5f);
        out[i] = sum * envelope(t);
    }
    return out;
}

Track Voice(const std::function<double(double)>& pitchHz, const std::function<float(double)>& envelope,
            Formants from, Formants to, float breath, double seconds, uint32_t seed) {
    Random random(seed);
    const int n = SamplesFor(seconds);
    Oscillator glottis;
    Biquad formant[3];
    Biquad breathBand;
    breathBand.SetBandPass(2500, 0.8);
    Track out(n, 0.0f);
    float jitter = 0;
    for (int i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double mix = t / seconds;
        // A leaky sum of small random steps, so the pitch wanders slowly, typically by a few
        // percent, instead of buzzing from sample to sample.
        jitter = jitter * 0.999f + random.Signed() * 0.002f;
        const double f = pitchHz(t) * (1.0 + jitter);
        const float source = glottis.Saw(f) + breathBand.Process(random.Signed()) * breath;
        // The filters are retuned for every sample but keep their history, so the vowel glides
        // from one set of formants to the other without clicks. All three run side by side on the
        // same source.
        formant[0].SetBandPass(from.f1 + (to.f1 - from.f1) * mix, 6);
        formant[1].SetBandPass(from.f2 + (to.f2 - from.f2) * mix, 8);
        formant[2].SetBandPass(from.f3 + (to.f3 - from.f3) * mix, 10);
        const float voiced = formant[0].Process(source) + 0.6f * formant[1].Process(source) +
                             0.3f * formant[2].Process(source);
        out[i] = voiced * envelope(t);
    }
    return out;
}

Track SawCluster(const double* freqs, int count, double cutoffHz, const std::function<float(double)>& envelope,
                 double seconds, uint32_t seed) {
    const int n = SamplesFor(seconds);
    Track out(n, 0.0f);
    Random random(seed);
    for (int v = 0; v < count; ++v) {
        Oscillator osc;
        // Advances each saw by up to 199 samples, so the voices do not all jump together at the
        // start.
        for (int skip = static_cast<int>(random.Uniform() * 200); skip > 0; --skip) osc.Saw(freqs[v]);
        for (int i = 0; i < n; ++i) out[i] += osc.Saw(freqs[v]) / count;
    }
    Biquad lowPass, lowPass2;
    lowPass.SetLowPass(cutoffHz, 0.7);
    lowPass2.SetLowPass(cutoffHz, 0.7);
    // Two low-pass filters in a row double the slope. The envelope comes after them, so their
    // ringing is faded as well.
    for (int i = 0; i < n; ++i) out[i] = lowPass2.Process(lowPass.Process(out[i])) * envelope(Seconds(i));
    return out;
}

} // namespace assetgen
