// Sound handles on OpenAL: each handle plays its decoded data on up to N sources at once.
#include "kit/Sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AudioDevice.h"
#include "Gfx.h"
#include "Handles.h"
#include "SoundDecode.h"
#include "kit/Time.h"

namespace kit {
namespace {

constexpr int kMaxBuffers = 64;
constexpr float kDefaultRadius = 1000.0f;  // world units

// Decoded samples shared by a sound and its duplicates, with the OpenAL buffers made from
// them on first use (positional playback needs a mono buffer).
struct SoundData {
    sound::Pcm pcm;
    ALuint buffer = 0;
    ALuint monoBuffer = 0;

    ~SoundData() {
        if (buffer) alDeleteBuffers(1, &buffer);
        if (monoBuffer) alDeleteBuffers(1, &monoBuffer);
    }
};

// One play buffer. Without an OpenAL source (silent, or out of sources) it still plays on
// the audio clock, so the play state stays consistent with a machine that has sound.
struct Voice {
    ALuint source = 0;
    uint64_t order = 0;      // when it was last started, for stealing the oldest
    int64_t startedMs = 0;   // audio clock at the last start
    bool loop = false;
    bool stopped = true;
    bool paused = false;     // held by PauseAllSounds
    int64_t pausedMs = 0;    // audio clock when it was held
};

struct Sound {
    std::shared_ptr<SoundData> data;
    bool positional = false;
    std::vector<Voice> voices;
    int volume = 255;
    float gain = 1.0f;
    Vec3 position;
    Vec3 velocity;
    float radius = kDefaultRadius;
};

struct Listener {
    Vec3 position;
    Vec3 front{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 velocity;
};

// Options set before the device starts (the game sets the scale first) outlive Init.
struct SoundSystem {
    sound::AudioDevice device;
    std::unordered_map<int, Sound> sounds;
    Listener listener;
    float unitsPerMetre = 1.0f;
    bool create3D = false;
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

// The world is left-handed, OpenAL right-handed: mirroring z keeps right on the right.
void ToAl(Vec3 v, float scale, ALfloat out[3]) {
    out[0] = v.x * scale;
    out[1] = v.y * scale;
    out[2] = -v.z * scale;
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

ALuint GetBuffer(SoundData& data, bool mono) {
    ALuint& buffer = mono ? data.monoBuffer : data.buffer;
    if (buffer) return buffer;
    sound::Pcm monoPcm;
    const sound::Pcm* pcm = &data.pcm;
    if (mono && data.pcm.channels != 1) {
        monoPcm = sound::ToMono(data.pcm);
        pcm = &monoPcm;
    }
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return buffer = 0;
    alBufferData(buffer, pcm->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm->samples.data(), static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)),
                 pcm->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    return buffer;
}

void ApplyPlacement(const Sound& s, ALuint source) {
    float scale = 1.0f / System().unitsPerMetre;
    if (!s.positional) {
        alSourcef(source, AL_GAIN, s.gain);
        return;
    }
    ALfloat v[3];
    ToAl(s.position, scale, v);
    alSourcefv(source, AL_POSITION, v);
    ToAl(s.velocity, scale, v);
    alSourcefv(source, AL_VELOCITY, v);
    float distance = Length(Sub(s.position, System().listener.position));
    alSourcef(source, AL_GAIN, s.gain * DistanceGain(distance, s.radius));
}

void ApplyToSources(const Sound& s) {
    for (const Voice& v : s.voices)
        if (v.source) ApplyPlacement(s, v.source);
}

void ApplyListener() {
    if (!System().device.IsAudible()) return;
    const Listener& l = System().listener;
    float scale = 1.0f / System().unitsPerMetre;
    ALfloat v[3];
    ToAl(l.position, scale, v);
    alListenerfv(AL_POSITION, v);
    ToAl(l.velocity, scale, v);
    alListenerfv(AL_VELOCITY, v);
    Vec3 at = Sub(l.front, l.position);
    if (Length(at) <= 0.0f) at = {0, 0, 1};
    Vec3 up = Length(l.up) > 0.0f ? l.up : Vec3{0, 1, 0};
    ALfloat orientation[6];
    ToAl(at, 1.0f, orientation);
    ToAl(up, 1.0f, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    // Distance gains depend on the listener.
    for (auto& [handle, s] : System().sounds)
        if (s.positional) ApplyToSources(s);
}

// Makes the voice's OpenAL source on its first play; stays 0 when there is no device or
// OpenAL has run out of sources.
void EnsureSource(Sound& s, Voice& v) {
    if (v.source || !System().device.IsAudible()) return;
    ALuint buffer = GetBuffer(*s.data, s.positional);
    if (!buffer) return;
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        v.source = 0;
        return;
    }
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Non-positional sounds sit on the listener: no panning, no falloff, no Doppler.
    alSourcei(v.source, AL_SOURCE_RELATIVE, s.positional ? AL_FALSE : AL_TRUE);
    ApplyPlacement(s, v.source);
}

bool IsPlaying(const Sound& s, const Voice& v) {
    if (v.source) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    if (v.stopped) return false;
    int64_t now = v.paused ? v.pausedMs : System().device.GetClockMs();
    return v.loop || now - v.startedMs < s.data->pcm.LengthMs();
}

void PauseVoice(const Sound& s, Voice& v) {
    if (v.paused || !IsPlaying(s, v)) return;
    v.paused = true;
    v.pausedMs = System().device.GetClockMs();
    if (v.source) alSourcePause(v.source);
}

void ResumeVoice(Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    // A voice without a source is timed on the clock: the held time does not count.
    v.startedMs += System().device.GetClockMs() - v.pausedMs;
    if (v.source) alSourcePlay(v.source);
}

Voice& PickVoice(Sound& s) {
    for (Voice& v : s.voices)
        if (!IsPlaying(s, v)) return v;
    return *std::min_element(s.voices.begin(), s.voices.end(),
                             [](const Voice& a, const Voice& b) { return a.order < b.order; });
}

void StopVoices(Sound& s) {
    for (Voice& v : s.voices) {
        if (v.source) alSourceStop(v.source);
        v.stopped = true;
        v.paused = false;
    }
}

void DeleteSources(Sound& s) {
    StopVoices(s);
    for (Voice& v : s.voices)
        if (v.source) alDeleteSources(1, &v.source);
}

int NewSound(std::shared_ptr<SoundData> data, int buffers) {
    Sound s;
    s.data = std::move(data);
    s.positional = System().create3D;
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

void SetSound3DEnabled(bool on) { System().create3D = on; }

int LoadSound(const char* path, int buffers) {
    try {
        auto data = std::make_shared<SoundData>();
        if (!sound::DecodeSoundFile(path, data->pcm)) return -1;
        return NewSound(std::move(data), buffers);
    } catch (...) {  // out of memory on a huge file: a failed load, not a crash
        return -1;
    }
}

int LoadSoundInstance(int sound, int buffers) {
    Sound* s = Find(sound);
    return s ? NewSound(s->data, buffers) : -1;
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
    EnsureSource(*s, v);
    if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(v.source);
    }
    return 0;
}

int StopSound(int sound) { return WithSound(sound, StopVoices); }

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
        ApplyToSources(s);
    });
}

int GetSoundVolume(int sound) {
    Sound* s = Find(sound);
    return s ? s->volume : -1;
}

int GetSoundLengthMs(int sound) {
    Sound* s = Find(sound);
    return s ? s->data->pcm.LengthMs() : -1;
}

int SetSound3DPosition(int sound, Vec3 position) {
    return WithSound(sound, [position](Sound& s) {
        s.position = position;
        ApplyToSources(s);
    });
}

int SetSound3DVelocity(int sound, Vec3 velocity) {
    return WithSound(sound, [velocity](Sound& s) {
        s.velocity = velocity;
        ApplyToSources(s);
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
        ApplyToSources(s);
    });
}

void SetListener(Vec3 position, Vec3 frontPosition, Vec3 up) {
    Listener& l = System().listener;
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
    System().unitsPerMetre = unitsPerMetre;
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
    // Falloff is the kit's own (DistanceGain), so OpenAL only pans and shifts pitch.
    if (System().device.IsAudible()) alDistanceModel(AL_NONE);
    ApplyListener();
    return 0;
}

void ShutdownSound() {
    for (auto& [handle, s] : System().sounds) {
        DeleteSources(s);
        handles::Forget(handle);
    }
    System().sounds.clear();
    System().device.Close();
}

void AdvanceSound(int ms) { System().device.Advance(ms); }

int ReleaseSound(int handle) {
    Sound* s = Find(handle);
    if (!s) return -1;
    DeleteSources(*s);
    System().sounds.erase(handle);
    handles::Forget(handle);
    return 0;
}

} // namespace internal
} // namespace kit
