// The instruments the game's sounds are made of. Each renders one event into a new track that
// starts at the event's onset; the caller mixes it where it belongs.
#pragma once
#include <functional>

#include "Synth.h"

namespace assetgen {

// Band-limited sawtooth (polyBLEP) and sine with a running phase, for swept pitches.
class Oscillator {
public:
    float Saw(double freq);
    float Sine(double freq);

private:
    double phase_ = 0;  // 0..1
};

// A detuned, slightly inharmonic struck string: the title theme's out-of-tune piano.
Track PianoNote(double freq, double seconds, float detuneCents, uint32_t seed);

// A pitched thump whose pitch falls from `startHz` to `endHz`: heartbeats, booms, body hits.
Track Thump(double startHz, double endHz, double decaySeconds, double seconds);

// Filtered noise with an attack/decay envelope: knocks, crashes, breath.
Track NoiseHit(double centerHz, double q, double attack, double decay, double seconds, uint32_t seed);

// Friction of wood on wood: a pulse train whose rate follows `rateHz(t)` rung through a few
// resonances, with jitter. Door hinges and chair legs.
Track StickSlip(const std::function<double(double)>& rateHz, const std::function<float(double)>& envelope,
                const double* resonancesHz, int resonanceCount, double q, double seconds, uint32_t seed);

struct Formants {
    double f1, f2, f3;
};

// A voice: a glottal sawtooth following `pitchHz(t)` through three formant filters that move
// from `from` to `to`, with breath noise and pitch jitter.
Track Voice(const std::function<double(double)>& pitchHz, const std::function<float(double)>& envelope,
            Formants from, Formants to, float breath, double seconds, uint32_t seed);

// A cluster of detuned low-passed sawtooths: strings, brass stabs, drones.
Track SawCluster(const double* freqs, int count, double cutoffHz, const std::function<float(double)>& envelope,
                 double seconds, uint32_t seed);

} // namespace assetgen
