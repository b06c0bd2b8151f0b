// Where the mix goes: the sound card, the backend's loopback output mixed only when the
// game's clock advances, or nowhere (no audio device, or audio switched off).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::sound {

class AudioDevice {
public:
    enum class Mode { Silent, Device, Loopback };

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    // Never fails: without a usable device it runs silent. On a virtual clock (always so for
    // the loopback device) audio time moves only through Advance, even when silent.
    void Open(bool enabled, bool loopback, bool virtualClock);
    void Close();

    Mode GetMode() const { return mode; }
    // True while an output is open, so voices can be made.
    bool IsAudible() const { return mode != Mode::Silent; }
    // Milliseconds of audio time since Open: virtual or real, see Open.
    int64_t GetClockMs() const;
    // Moves the virtual audio clock; on the loopback device renders exactly that much.
    void Advance(int ms);
    // Takes up to `maxFrames` stereo frames rendered since the last read, oldest first.
    int ReadMixed(int16_t* stereo, int maxFrames);
    // Frames per second of the mix, 0 when silent.
    int GetMixRate() const { return mixRate; }

private:
    void RenderUntil(int64_t frame);
    void PushMixed(const int16_t* stereo, int frames);

    Mode mode = Mode::Silent;
    bool virtualClock = false;
    int64_t virtualMs = 0;
    int64_t realStartMs = 0;
    int mixRate = 0;

    int64_t renderedFrames = 0;
    std::vector<int16_t> ring;  // stereo frames, the last few seconds
    size_t ringStart = 0;       // in frames
    size_t ringCount = 0;       // in frames
};

} // namespace kit::sound
