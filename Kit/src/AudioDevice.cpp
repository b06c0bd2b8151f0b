#include "AudioDevice.h"

#include <algorithm>
#include <chrono>

namespace kit::sound {
namespace {

constexpr int kLoopbackRate = 44100;
constexpr int kRingSeconds = 10;
constexpr int kRenderChunkFrames = 4096;
// OpenAL Soft's default of 256 sources is tight when every handle holds three.
constexpr ALCint kSources = 1024;

int64_t RealMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void AudioDevice::Open(bool enabled, bool loopback, bool onVirtualClock) {
    Close();
    virtualClock = onVirtualClock || loopback;
    virtualMs = 0;
    realStartMs = RealMs();
    if (enabled && !(loopback ? OpenLoopback() : OpenDefaultDevice())) Close();
}

void AudioDevice::Close() {
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    renderSamples = nullptr;
    mode = Mode::Silent;
    mixRate = 0;
    renderedFrames = 0;
    ring.clear();
    ringStart = ringCount = 0;
}

bool AudioDevice::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !renderSamples) return false;
    device = openLoopback(nullptr);
    if (!device ||
        !isFormatSupported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
        return false;
    // Plain stereo panning: no HRTF, and no limiter reshaping the levels tests measure.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kLoopbackRate,
                                 ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 ALC_MONO_SOURCES, kSources,
                                 0};
    if (!MakeContext(attributes)) return false;
    mode = Mode::Loopback;
    mixRate = kLoopbackRate;
    ring.assign(static_cast<size_t>(kLoopbackRate) * kRingSeconds * 2, 0);
    return true;
}

bool AudioDevice::OpenDefaultDevice() {
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, kSources, 0};
    if (!MakeContext(attributes)) return false;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    mode = Mode::Device;
    mixRate = rate;
    return true;
}

bool AudioDevice::MakeContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    return context && alcMakeContextCurrent(context);
}

int64_t AudioDevice::GetClockMs() const {
    return virtualClock ? virtualMs : RealMs() - realStartMs;
}

void AudioDevice::Advance(int ms) {
    if (ms <= 0 || !virtualClock) return;
    virtualMs += ms;
    // Frames follow the total time, so many short steps render exactly as one long one.
    if (mode == Mode::Loopback) RenderUntil(virtualMs * mixRate / 1000);
}

void AudioDevice::RenderUntil(int64_t frame) {
    int16_t chunk[kRenderChunkFrames * 2];
    while (renderedFrames < frame) {
        int frames = static_cast<int>(std::min<int64_t>(frame - renderedFrames, kRenderChunkFrames));
        renderSamples(device, chunk, frames);
        PushMixed(chunk, frames);
        renderedFrames += frames;
    }
}

void AudioDevice::PushMixed(const int16_t* stereo, int frames) {
    size_t capacity = ring.size() / 2;
    for (int i = 0; i < frames; ++i) {
        size_t slot = (ringStart + ringCount) % capacity;
        ring[slot * 2] = stereo[i * 2];
        ring[slot * 2 + 1] = stereo[i * 2 + 1];
        if (ringCount < capacity)
            ++ringCount;
        else
            ringStart = (ringStart + 1) % capacity;  // full: the oldest frame goes
    }
}

int AudioDevice::ReadMixed(int16_t* stereo, int maxFrames) {
    if (!stereo || maxFrames <= 0 || ring.empty()) return 0;
    size_t capacity = ring.size() / 2;
    int frames = static_cast<int>(std::min<size_t>(ringCount, static_cast<size_t>(maxFrames)));
    for (int i = 0; i < frames; ++i) {
        size_t slot = (ringStart + static_cast<size_t>(i)) % capacity;
        stereo[i * 2] = ring[slot * 2];
        stereo[i * 2 + 1] = ring[slot * 2 + 1];
    }
    ringStart = (ringStart + static_cast<size_t>(frames)) % capacity;
    ringCount -= static_cast<size_t>(frames);
    return frames;
}

} // namespace kit::sound
