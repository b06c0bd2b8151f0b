// Sound handles: each handle plays its decoded data on up to N voices of the backend at once.
#include "kit/Sound.h"
#include "kit/Testing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AudioDevice.h"
#include "Gfx.h"
#include "Handles.h"
#include "SoundBackend.h"
#include "SoundDecode.h"

namespace kit {
namespace {

constexpr int kMaxBuffers = 64;
constexpr float kDefaultRadius = 1000.0f;  // world units

// One play buffer. Without a backend voice (silent, or out of voices) it still plays on the
// audio clock, so the play state stays consistent with a machine that has sound.
struct Voice {
    uint32_t output = 0;     // the backend's voice, made on the first play
    uint64_t order = 0;      // when it was last started, for stealing the oldest
    int64_t startedMs = 0;   // audio clock at the last start
    bool loop = false;
    bool stopped = true;
    bool paused = false;     // held by PauseAllSounds
    int64_t pausedMs = 0;    // audio clock when it was held
};

struct Sound {
    std::shared_ptr<sound::backend::Clip> clip;
    bool positional = false;
    std::vector<Voice> voices;
    int volume = 255;
    float gain = 1.0f;
    Vec3 position;
    Vec3 velocity;
    float radius = kDefaultRadius;
};

// Options set before the device starts (the game sets the scale first) outlive Init.
struct SoundSystem {
    sound::AudioDevice device;
    std::unordered_map<int, Sound> sounds;
    sound::backend::Listener listener;
    uint64_t playCount = 0;
};

SoundSystem& System() {
    static SoundSystem system;
    return system;
}

Sound* Find(int handle) {
    if (handles::KindOf(handle) != handles::Kind::Sound) return nullptr;
    auto it = System().sounds.find(handle);
    return it == System().sounds.end() ? nullptr : &it->second;
}

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Volume 0..255 to gain on a square-law curve: 128 is about -12 dB, which is heard as
// roughly half as loud, and the steps feel even across the range.
float VolumeToGain(int volume) {
    float v = static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f;
    return v * v;
}

// Inverse-distance law from a tenth of the radius (-6 dB per doubling, like a point source
// in the open), faded smoothly to nothing at the radius so no sound cuts off with a step.
float DistanceGain(float distance, float radius) {
    if (!(distance < radius)) return 0.0f;
    float reference = radius * 0.1f;
    float law = distance <= reference ? 1.0f : reference / distance;
    float t = distance / radius;
    return law * (1.0f - t * t);
}

const sound::Pcm& PcmOf(const Sound& s) { return sound::backend::GetClipPcm(*s.clip); }

void ApplyPlacement(const Sound& s, uint32_t output) {
    sound::backend::Placement p;
    p.gain = s.gain;
    if (s.positional) {
        p.position = s.position;
        p.velocity = s.velocity;
        p.gain *= DistanceGain(Length(Sub(s.position, System().listener.position)), s.radius);
    }
    sound::backend::SetVoicePlacement(output, p);
}

void ApplyToVoices(const Sound& s) {
    for (const Voice& v : s.voices)
        if (v.output) ApplyPlacement(s, v.output);
}

void ApplyListener() {
    sound::backend::SetListener(System().listener);
    // Distance gains depend on the listener.
    for (auto& [handle, s] : System().sounds)
        if (s.positional) ApplyToVoices(s);
}

// Makes the voice's backend voice on its first play; stays 0 when there is no output or the
// backend has run out of voices.
void EnsureOutput(Sound& s, Voice& v) {
    if (v.output || !System().device.IsAudible()) return;
    v.output = sound::backend::LoadVoice(s.clip, s.positional);
    if (v.output) ApplyPlacement(s, v.output);
}

bool IsPlaying(const Sound& s, const Voice& v) {
    if (v.output) return sound::backend::IsVoicePlaying(v.output);
    if (v.stopped) return false;
    int64_t now = v.paused ? v.pausedMs : System().device.GetClockMs();
    return v.loop || now - v.startedMs < PcmOf(s).LengthMs();
}

void PauseVoice(const Sound& s, Voice& v) {
    if (v.paused || !IsPlaying(s, v)) return;
    v.paused = true;
    v.pausedMs = System().device.GetClockMs();
    if (v.output) sound::backend::PauseVoice(v.output);
}

void ResumeVoice(Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    // A voice without a source is timed on the clock: the held time does not count.
    v.startedMs += System().device.GetClockMs() - v.pausedMs;
    if (v.output) sound::backend::ResumeVoice(v.output);
}

Voice& PickVoice(Sound& s) {
    for (Voice& v : s.voices)
        if (!IsPlaying(s, v)) return v;
    return *std::min_element(s.voices.begin(), s.voices.end(),
                             [](const Voice& a, const Voice& b) { return a.order < b.order; });
}

void StopVoices(Sound& s) {
    for (Voice& v : s.voices) {
        if (v.output) sound::backend::StopVoice(v.output);
        v.stopped = true;
        v.paused = false;
    }
}

void UnloadVoices(Sound& s) {
    StopVoices(s);
    for (Voice& v : s.voices)
        if (v.output) sound::backend::UnloadVoice(v.output);
}

int NewSound(std::shared_ptr<sound::backend::Clip> clip, int buffers, SoundSpace space) {
    Sound s;
    s.clip = std::move(clip);
    s.positional = space == SOUND_3D;
    s.voices.resize(static_cast<size_t>(std::clamp(buffers, 1, kMaxBuffers)));
    int handle = handles::New(handles::Kind::Sound);
    System().sounds.emplace(handle, std::move(s));
    return handle;
}

template <typename Fn>
int WithSound(int handle, Fn fn) {
    Sound* s = Find(handle);
    if (!s) return -1;
    fn(*s);
    return 0;
}

} // namespace

int LoadSound(const char* path, int buffers, SoundSpace space) {
    try {
        sound::Pcm pcm;
        if (!sound::DecodeSoundFile(path, pcm)) return -1;
        return NewSound(sound::backend::LoadClip(std::move(pcm)), buffers, space);
    } catch (...) {  // out of memory on a huge file: a failed load, not a crash
        return -1;
    }
}

int LoadSoundInstance(int sound, int buffers, SoundSpace space) {
    Sound* s = Find(sound);
    return s ? NewSound(s->clip, buffers, space) : -1;
}

int PlaySound(int sound, PlayType type) {
    Sound* s = Find(sound);
    if (!s || (type != PLAY_ONCE && type != PLAY_LOOP)) return -1;
    Voice& v = PickVoice(*s);
    v.loop = type == PLAY_LOOP;
    v.order = ++System().playCount;
    v.startedMs = System().device.GetClockMs();
    v.stopped = false;
    v.paused = false;
    EnsureOutput(*s, v);
    if (v.output) sound::backend::PlayVoice(v.output, v.loop);
    return 0;
}

int StopSound(int sound) { return WithSound(sound, StopVoices); }

int GetPlayingSoundHandles(int* handles, int max) {
    int count = 0;
    for (const auto& entry : System().sounds) {
        const Sound& s = entry.second;
        const int handle = entry.first;
        const bool heard = std::any_of(s.voices.begin(), s.voices.end(), [&s](const Voice& v) {
            return !v.paused && IsPlaying(s, v);
        });
        if (!heard) continue;
        if (handles && count < max) handles[count] = handle;
        ++count;
    }
    return count;
}

int GetSoundState(int sound) {
    Sound* s = Find(sound);
    if (!s) return -1;
    for (const Voice& v : s->voices)
        if (IsPlaying(*s, v)) return 1;
    return 0;
}

int SetSoundVolume(int sound, int volume) {
    return WithSound(sound, [volume](Sound& s) {
        s.volume = std::clamp(volume, 0, 255);
        s.gain = VolumeToGain(volume);
        ApplyToVoices(s);
    });
}

int GetSoundVolume(int sound) {
    Sound* s = Find(sound);
    return s ? s->volume : -1;
}

int GetSoundLengthMs(int sound) {
    Sound* s = Find(sound);
    return s ? PcmOf(*s).LengthMs() : -1;
}

int SetSound3DPosition(int sound, Vec3 position) {
    return WithSound(sound, [position](Sound& s) {
        s.position = position;
        ApplyToVoices(s);
    });
}

int SetSound3DVelocity(int sound, Vec3 velocity) {
    return WithSound(sound, [velocity](Sound& s) {
        s.velocity = velocity;
        ApplyToVoices(s);
    });
}

int GetSound3DVelocity(int sound, Vec3* velocity) {
    Sound* s = Find(sound);
    if (!s || !velocity) return -1;
    *velocity = s->velocity;
    return 0;
}

int SetSound3DRadius(int sound, float radius) {
    if (!(radius >= 0.0f)) return -1;
    return WithSound(sound, [radius](Sound& s) {
        s.radius = radius;
        ApplyToVoices(s);
    });
}

void SetListener(Vec3 position, Vec3 frontPosition, Vec3 up) {
    sound::backend::Listener& l = System().listener;
    l.position = position;
    l.front = frontPosition;
    l.up = up;
    ApplyListener();
}

void SetListenerVelocity(Vec3 velocity) {
    System().listener.velocity = velocity;
    ApplyListener();
}

Vec3 GetListenerVelocity() { return System().listener.velocity; }

void PauseAllSounds() {
    for (auto& [handle, s] : System().sounds)
        for (Voice& v : s.voices) PauseVoice(s, v);
}

void ResumeAllSounds() {
    for (auto& [handle, s] : System().sounds)
        for (Voice& v : s.voices) ResumeVoice(v);
}

int SetSoundDistanceScale(float unitsPerMetre) {
    if (!(unitsPerMetre > 0.0f) || !std::isfinite(unitsPerMetre)) return -1;
    System().listener.unitsPerMetre = unitsPerMetre;
    ApplyListener();
    return 0;
}

int ReadMixedSamples(int16_t* stereo, int maxFrames) {
    return System().device.ReadMixed(stereo, maxFrames);
}

int GetMixRate() { return System().device.GetMixRate(); }

namespace internal {

int InitSound(bool enabled, bool loopback) {
    ShutdownSound();
    // Silent sounds still end on time: on the game's clock when that is virtual.
    System().device.Open(enabled, loopback, IsVirtualClock());
    ApplyListener();
    return 0;
}

void ShutdownSound() {
    for (auto& [handle, s] : System().sounds) {
        UnloadVoices(s);
        handles::Forget(handle);
    }
    System().sounds.clear();
    System().device.Close();
}

void AdvanceSound(int ms) { System().device.Advance(ms); }

int ReleaseSound(int handle) {
    Sound* s = Find(handle);
    if (!s) return -1;
    UnloadVoices(*s);
    System().sounds.erase(handle);
    handles::Forget(handle);
    return 0;
}

} // namespace internal
} // namespace kit
