/*
 * Keeps the audio clock and, in loopback mode, pulls mixed frames from the backend as that clock
 * advances. Open picks the clock and the output; Advance turns the total virtual time into a frame
 * target, RenderUntil mixes up to it in chunks, and PushMixed stores the result in a ring that
 * ReadMixed drains. Without an output the clock still runs.
 */
#include "AudioDevice.h"

#include <algorithm>
#include <chrono>

#include "SoundBackend.h"

namespace kit::sound {
namespace {

constexpr int kLoopbackRate = 44100;
constexpr int kRingSeconds = 10;
constexpr int kRenderChunkFrames = 4096;

int64_t RealMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The clock is set up before any early return, so GetClockMs works when silent too. Close leaves
// the clock fields alone, which keeps them valid when the output fails to open.
void AudioDevice::Open(bool enabled, bool loopback, bool onVirtualClock) {
    Close();
    virtualClock = onVirtualClock || loopback;
    virtualMs = 0;
    realStartMs = RealMs();
    if (!enabled) return;
    mixRate = loopback ? backend::OpenLoopbackOutput(kLoopbackRate) : backend::OpenDeviceOutput();
    if (mixRate <= 0) {
        Close();
        return;
    }
    mode = loopback ? Mode::Loopback : Mode::Device;
    if (loopback) ring.assign(static_cast<size_t>(mixRate) * kRingSeconds * 2, 0);
}

// The backend is closed only if an output was opened, so repeated calls do no harm.
void AudioDevice::Close() {
    if (mode != Mode::Silent) backend::CloseOutput();
    mode = Mode::Silent;
    mixRate = 0;
    renderedFrames = 0;
    ring.clear();
    ringStart = ringCount = 0;
}

int64_t AudioDevice::GetClockMs() const {
    return virtualClock ? virtualMs : RealMs() - realStartMs;
}

// At 44100 Hz, ten steps of 1 ms end at frame 441; rounding each step on its own would give only
// 440.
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
        backend::MixLoopback(chunk, frames);
        PushMixed(chunk, frames);
        renderedFrames += frames;
    }
}

void AudioDevice::PushMixed(const int16_t* stereo, int frames) {
    size_t capacity = ring.size() / 2;
    for (int i = 0; i < frames; ++i) {
        // When the ring is full this slot is the oldest frame's, which is overwritten before
        // ringStart moves past it.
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
    // Frames read are used up; any beyond `maxFrames` wait for the next call.
    ringStart = (ringStart + static_cast<size_t>(frames)) % capacity;
    ringCount -= static_cast<size_t>(frames);
    return frames;
}

} // namespace kit::sound
