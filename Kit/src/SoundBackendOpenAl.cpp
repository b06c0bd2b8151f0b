// The sound backend on OpenAL Soft: a voice is an OpenAL source, a clip its buffers; the
// loopback output is OpenAL Soft's loopback device.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "SoundBackend.h"

namespace kit::sound::backend {
namespace {

// OpenAL Soft's default of 256 sources is tight when every handle holds three.
constexpr ALCint kSources = 1024;

// The one open output, shared by the functions below. A null context means nothing can play, and a
// non-null renderSamples is what lets MixLoopback mix.
struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // CloseOutput leaves this alone, so a scale set before an output opens still applies to its
    // first voices.
    float unitsPerMetre = 1.0f;
};

Output& GetOutput() {
    static Output output;
    return output;
}

// Falloff is the kit's own (the placement's gain), so OpenAL only pans and shifts pitch.
bool InitContext(const ALCint* attributes) {
    Output& o = GetOutput();
    // On failure a created context stays in o.context; the callers run CloseOutput to destroy it.
    o.context = alcCreateContext(o.device, attributes);
    if (!o.context || !alcMakeContextCurrent(o.context)) return false;
    // The distance model belongs to the current context, so this has to follow
    // alcMakeContextCurrent.
    alDistanceModel(AL_NONE);
    return true;
}

// The world is left-handed, OpenAL right-handed: mirroring z keeps right on the right.
void ToAl(Vec3 v, float scale, ALfloat out[3]) {
    // At 10 units per metre (scale 0.1), the world point (3, 0, 5) becomes (0.3, 0, -0.5).
    out[0] = v.x * scale;
    out[1] = v.y * scale;
    out[2] = -v.z * scale;
}

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

ALuint LoadBuffer(const Pcm& pcm) {
    ALuint buffer = 0;
    // Clears any error left by earlier calls, so the checks below report this upload alone.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // OpenAL copies the samples, so pcm may be a temporary, as the downmix in GetBuffer is.
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)),
                 pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

} // namespace

// The OpenAL buffers are made on first use (positional playback needs a mono one).
struct Clip {
    Pcm pcm;
    ALuint buffer = 0;
    ALuint monoBuffer = 0;

    // OpenAL refuses to delete a buffer still attached to a source, and needs a current context.
    // Voices must therefore be unloaded before the last owner lets go of the clip, and the output
    // closed after that, as ShutdownSound does.
    ~Clip() {
        if (buffer) alDeleteBuffers(1, &buffer);
        if (monoBuffer) alDeleteBuffers(1, &monoBuffer);
    }

    ALuint GetBuffer(bool mono) {
        // OpenAL does not position stereo buffers, hence the separate mono slot. A failed upload
        // leaves the slot at 0, so the next voice tries again.
        ALuint& b = mono ? monoBuffer : buffer;
        if (!b) b = LoadBuffer(mono && pcm.channels != 1 ? ToMono(pcm) : pcm);
        return b;
    }
};

int OpenDeviceOutput() {
    Output& o = GetOutput();
    o.device = alcOpenDevice(nullptr);
    if (!o.device) return 0;
    const ALCint attributes[] = {ALC_MONO_SOURCES, kSources, 0};
    if (!InitContext(attributes)) {
        CloseOutput();
        return 0;
    }
    // No rate was requested, so the one the device really runs at is read back.
    ALCint rate = 0;
    alcGetIntegerv(o.device, ALC_FREQUENCY, 1, &rate);
    return rate;
}

int OpenLoopbackOutput(int rate) {
    Output& o = GetOutput();
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return 0;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    o.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !o.renderSamples) return 0;
    o.device = openLoopback(nullptr);
    // Plain stereo panning: no HRTF, and no limiter reshaping the levels tests measure.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, rate,
                                 ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 ALC_MONO_SOURCES, kSources,
                                 0};
    // The format is checked before the context is created with it. CloseOutput copes with a null
    // device or context, so one exit serves all three failures.
    if (!o.device || !isFormatSupported(o.device, rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) ||
        !InitContext(attributes)) {
        CloseOutput();
        return 0;
    }
    return rate;
}

void CloseOutput() {
    Output& o = GetOutput();
    if (o.context) {
        // Order matters: a context should not be current when destroyed, and a device cannot close
        // while it still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(o.context);
    }
    if (o.device) alcCloseDevice(o.device);
    o.context = nullptr;
    o.device = nullptr;
    o.renderSamples = nullptr;
}

void MixLoopback(int16_t* stereo, int frames) {
    if (GetOutput().renderSamples) GetOutput().renderSamples(GetOutput().device, stereo, frames);
}

std::shared_ptr<Clip> LoadClip(Pcm pcm) {
    // Nothing is uploaded here, so a clip can be made and its length read with no output open.
    auto clip = std::make_shared<Clip>();
    clip->pcm = std::move(pcm);
    return clip;
}

const Pcm& GetClipPcm(const Clip& clip) { return clip.pcm; }

uint32_t LoadVoice(const std::shared_ptr<Clip>& clip, bool positional) {
    // Must come before GetBuffer, which makes OpenAL calls that need a context.
    if (!GetOutput().context) return 0;
    ALuint buffer = clip->GetBuffer(positional);
    if (!buffer) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The source holds the buffer, not the clip, so the caller must keep the clip alive as long as
    // the voice.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Non-positional sounds sit on the listener: no panning, no falloff, no Doppler.
    alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    return source;
}

void UnloadVoice(uint32_t voice) {
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

void PlayVoice(uint32_t voice, bool loop) {
    // Playing a paused source would resume it midway; stopping first makes it start from the
    // beginning.
    alSourceStop(voice);
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
}

void StopVoice(uint32_t voice) { alSourceStop(voice); }
void PauseVoice(uint32_t voice) { alSourcePause(voice); }
// Continues a paused source, but would restart a playing or stopped one, so it is meant for held
// voices.
void ResumeVoice(uint32_t voice) { alSourcePlay(voice); }

bool IsVoicePlaying(uint32_t voice) {
    // If the query fails, this initial value makes the voice count as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void SetVoicePlacement(uint32_t voice, const Placement& placement) {
    alSourcef(voice, AL_GAIN, placement.gain);
    ALint relative = AL_TRUE;
    // LoadVoice stored the positional choice in this flag. Relative sources take the gain alone
    // and keep their default position on the listener.
    alGetSourcei(voice, AL_SOURCE_RELATIVE, &relative);
    if (relative) return;
    // The scale is read at call time, so after it changes positional voices must be placed again,
    // as ApplyListener does following SetListener.
    float scale = 1.0f / GetOutput().unitsPerMetre;
    ALfloat v[3];
    ToAl(placement.position, scale, v);
    alSourcefv(voice, AL_POSITION, v);
    ToAl(placement.velocity, scale, v);
    alSourcefv(voice, AL_VELOCITY, v);
}

void SetListener(const Listener& l) {
    GetOutput().unitsPerMetre = l.unitsPerMetre;
    if (!GetOutput().context) return;
    float scale = 1.0f / l.unitsPerMetre;
    ALfloat v[3];
    ToAl(l.position, scale, v);
    alListenerfv(AL_POSITION, v);
    ToAl(l.velocity, scale, v);
    alListenerfv(AL_VELOCITY, v);
    // The kit gives a point to look at, OpenAL wants a direction: position z 10 and front z 15
    // give 5, mirrored to -5. A zero direction falls back to +z.
    Vec3 at = Sub(l.front, l.position);
    if (Length(at) <= 0.0f) at = {0, 0, 1};
    Vec3 up = Length(l.up) > 0.0f ? l.up : Vec3{0, 1, 0};
    ALfloat orientation[6];
    ToAl(at, 1.0f, orientation);
    ToAl(up, 1.0f, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace kit::sound::backend
