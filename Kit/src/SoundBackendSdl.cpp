// The sound backend on SDL's audio, with the kit's own mixer: each voice reads its clip at its
// pitch (the rates' ratio and the Doppler shift) with linear interpolation, is panned from the
// listener's right, and is summed into 16-bit stereo. The sound card pulls the mix on SDL's
// audio thread; the loopback output is mixed when the kit asks.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "SoundBackend.h"

namespace kit::sound::backend {

struct Clip {
    Pcm pcm;
};

namespace {

constexpr float kSpeedOfSound = 343.3f;  // metres per second
constexpr float kMaxPitch = 16.0f;
constexpr size_t kMaxVoices = 1024;
// Gain changes glide over this many frames, so a moving sound or a volume step never clicks.
constexpr int kGlideFrames = 128;
constexpr float kRightAngle = 1.5707964f;  // radians
// How much more of a sound in front reaches both channels (and less of one behind).
constexpr float kFrontGain = 0.096f;
// A mono sound in front of the listener, on each of the two channels.
constexpr float kCentre = 0.5f + kFrontGain;

struct MixVoice {
    std::shared_ptr<Clip> clip;  // none: the slot is free
    bool positional = false;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double position = 0.0;  // in the clip's frames
    Placement placement;
    float left = 0.0f;      // the gains of the last mix, glided toward the placement's
    float right = 0.0f;
    bool started = false;   // false: the next mix starts at the placement's gains
};

// What the game thread changes and the audio thread mixes, behind one lock.
struct Mixer {
    std::mutex mutex;
    std::vector<MixVoice> voices;
    Listener listener;
    int rate = 0;  // 0: no output
    SDL_AudioDeviceID device = 0;
    std::vector<float> sum;
};

Mixer& GetMixer() {
    static Mixer mixer;
    return mixer;
}

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
// The world is left-handed: up × front points right.
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Heard {
    float left;
    float right;
    float pitch;
};

// The gains of a positional voice on the left and right channels, panned as OpenAL Soft pans
// to stereo: a first-order pattern (half of it the same everywhere, half following the side,
// a little more in front) whose front half is widened by half again, so a sound 60 degrees
// to one side is heard on that side only. Above or at the listener it is in the middle.
void PanGains(const Placement& p, const Listener& l, float& left, float& right) {
    Vec3 front = Sub(l.front, l.position);
    if (!(Length(front) > 0.0f)) front = {0, 0, 1};
    Vec3 up = Length(l.up) > 0.0f ? l.up : Vec3{0, 1, 0};
    Vec3 side = Cross(up, front);
    Vec3 toSource = Sub(p.position, l.position);
    float x = 0.0f, z = 1.0f;  // at the listener: in front
    float distance = Length(toSource);
    if (distance > 0.0f && Length(side) > 0.0f) {
        x = Dot(toSource, side) / (distance * Length(side));
        z = Dot(toSource, front) / (distance * Length(front));
    }
    if (!std::isfinite(x) || !std::isfinite(z)) x = 0.0f, z = 1.0f;  // a place out of range
    float horizontal = std::min(std::sqrt(x * x + z * z), 1.0f);
    float azimuth = std::atan2(x, z);
    if (std::fabs(azimuth) <= kRightAngle)
        azimuth = std::copysign(std::min(std::fabs(azimuth) * 1.5f, kRightAngle), azimuth);
    float toSide = 0.5f * horizontal * std::sin(azimuth);
    float ahead = kFrontGain * horizontal * std::cos(azimuth);
    left = std::max(0.0f, 0.5f - toSide + ahead);
    right = std::max(0.0f, 0.5f + toSide + ahead);
}

// A velocity out of range counts as standing still.
Vec3 RealVelocity(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vec3{};
}

// The Doppler shift from the speeds of source and listener along the line between them.
float DopplerOf(const Placement& p, const Listener& l) {
    Vec3 toListener = Sub(l.position, p.position);
    float distance = Length(toListener);
    if (!(distance > 0.0f)) return 1.0f;
    float scale = 1.0f / (distance * l.unitsPerMetre);
    float limit = kSpeedOfSound * 0.99f;  // at the speed of sound the shift has no end
    float listenerSpeed = std::min(Dot(RealVelocity(l.velocity), toListener) * scale, limit);
    float sourceSpeed = std::min(Dot(RealVelocity(p.velocity), toListener) * scale, limit);
    float pitch = (kSpeedOfSound - listenerSpeed) / (kSpeedOfSound - sourceSpeed);
    return std::isfinite(pitch) ? std::min(pitch, kMaxPitch) : 1.0f;
}

Heard Hear(const MixVoice& v, const Listener& l) {
    float gain = std::isfinite(v.placement.gain) ? std::max(v.placement.gain, 0.0f) : 0.0f;
    if (!v.positional) {
        float centre = v.clip->pcm.channels == 1 ? kCentre : 1.0f;
        return {gain * centre, gain * centre, 1.0f};
    }
    float left, right;
    PanGains(v.placement, l, left, right);
    return {gain * left, gain * right, DopplerOf(v.placement, l)};
}

// One frame of the clip as left and right; positional voices hear both channels as one.
void ReadFrame(const Pcm& pcm, size_t frame, bool positional, float& left, float& right) {
    const int16_t* s = pcm.samples.data() + frame * static_cast<size_t>(pcm.channels);
    left = s[0];
    right = pcm.channels == 1 ? s[0] : s[1];
    if (positional) left = right = (left + right) * 0.5f;
}

void MixVoiceInto(MixVoice& v, const Listener& l, int rate, float* sum, int frames) {
    const Pcm& pcm = v.clip->pcm;
    const size_t length = static_cast<size_t>(pcm.Frames());
    if (length == 0 || pcm.rate <= 0) {
        v.playing = false;
        return;
    }
    Heard heard = Hear(v, l);
    double step = static_cast<double>(pcm.rate) / rate * heard.pitch;
    if (!v.started) {
        v.left = heard.left;
        v.right = heard.right;
        v.started = true;
    }
    for (int i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) break;
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        size_t at = static_cast<size_t>(v.position);
        size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        float t = static_cast<float>(v.position - static_cast<double>(at));
        float l0, r0, l1, r1;
        ReadFrame(pcm, at, v.positional, l0, r0);
        ReadFrame(pcm, next, v.positional, l1, r1);
        float glide = i < kGlideFrames ? static_cast<float>(i) / kGlideFrames : 1.0f;
        float gainLeft = v.left + (heard.left - v.left) * glide;
        float gainRight = v.right + (heard.right - v.right) * glide;
        sum[i * 2] += (l0 + (l1 - l0) * t) * gainLeft;
        sum[i * 2 + 1] += (r0 + (r1 - r0) * t) * gainRight;
        v.position += step;
    }
    v.left = heard.left;
    v.right = heard.right;
    if (!v.loop && v.position >= static_cast<double>(length)) v.playing = false;
}

void Mix(int16_t* stereo, int frames) {
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.sum.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (m.rate > 0)
        for (MixVoice& v : m.voices)
            if (v.clip && v.playing && !v.paused)
                MixVoiceInto(v, m.listener, m.rate, m.sum.data(), frames);
    for (size_t i = 0; i < m.sum.size(); ++i)
        stereo[i] = static_cast<int16_t>(std::lround(std::clamp(m.sum[i], -32768.0f, 32767.0f)));
}

void SDLCALL MixForDevice(void*, Uint8* stream, int bytes) {
    Mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

// The voice behind an id, or none.
MixVoice* Find(uint32_t voice) {
    std::vector<MixVoice>& voices = GetMixer().voices;
    if (voice == 0 || voice > voices.size() || !voices[voice - 1].clip) return nullptr;
    return &voices[voice - 1];
}

template <typename Fn>
void WithVoice(uint32_t voice, Fn fn) {
    std::lock_guard<std::mutex> lock(GetMixer().mutex);
    if (MixVoice* v = Find(voice)) fn(*v);
}

} // namespace

int OpenDeviceOutput() {
    Mixer& m = GetMixer();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = MixForDevice;
    SDL_AudioSpec have{};
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m.device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        m.rate = have.freq;
    }
    SDL_PauseAudioDevice(m.device, 0);
    return have.freq;
}

int OpenLoopbackOutput(int rate) {
    std::lock_guard<std::mutex> lock(GetMixer().mutex);
    GetMixer().rate = rate;
    return rate;
}

void CloseOutput() {
    Mixer& m = GetMixer();
    if (m.device) {
        SDL_CloseAudioDevice(m.device);  // waits for a mix under way
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.device = 0;
    }
    std::lock_guard<std::mutex> lock(m.mutex);
    m.voices.clear();
    m.rate = 0;
}

void MixLoopback(int16_t* stereo, int frames) { Mix(stereo, frames); }

std::shared_ptr<Clip> LoadClip(Pcm pcm) {
    auto clip = std::make_shared<Clip>();
    clip->pcm = std::move(pcm);
    return clip;
}

const Pcm& GetClipPcm(const Clip& clip) { return clip.pcm; }

uint32_t LoadVoice(const std::shared_ptr<Clip>& clip, bool positional) {
    Mixer& m = GetMixer();
    std::lock_guard<std::mutex> lock(m.mutex);
    if (m.rate == 0 || !clip) return 0;
    auto free = std::find_if(m.voices.begin(), m.voices.end(),
                             [](const MixVoice& v) { return !v.clip; });
    if (free == m.voices.end()) {
        if (m.voices.size() >= kMaxVoices) return 0;
        free = m.voices.insert(m.voices.end(), MixVoice{});
    }
    *free = MixVoice{};
    free->clip = clip;
    free->positional = positional;
    return static_cast<uint32_t>(free - m.voices.begin()) + 1;
}

void UnloadVoice(uint32_t voice) {
    WithVoice(voice, [](MixVoice& v) { v = MixVoice{}; });
}

void PlayVoice(uint32_t voice, bool loop) {
    WithVoice(voice, [loop](MixVoice& v) {
        v.playing = true;
        v.paused = false;
        v.loop = loop;
        v.position = 0.0;
        v.started = false;
    });
}

void StopVoice(uint32_t voice) {
    WithVoice(voice, [](MixVoice& v) { v.playing = v.paused = false; });
}

void PauseVoice(uint32_t voice) {
    WithVoice(voice, [](MixVoice& v) { v.paused = v.playing; });
}

void ResumeVoice(uint32_t voice) {
    WithVoice(voice, [](MixVoice& v) { v.paused = false; });
}

bool IsVoicePlaying(uint32_t voice) {
    bool playing = false;
    WithVoice(voice, [&playing](MixVoice& v) { playing = v.playing; });
    return playing;
}

void SetVoicePlacement(uint32_t voice, const Placement& placement) {
    WithVoice(voice, [&placement](MixVoice& v) { v.placement = placement; });
}

void SetListener(const Listener& listener) {
    std::lock_guard<std::mutex> lock(GetMixer().mutex);
    GetMixer().listener = listener;
}

} // namespace kit::sound::backend
