// Feeds arbitrary bytes to the sound decoder (WAV, Ogg Vorbis, MP3): it must return true or
// false, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>

#include "SoundDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kit::sound::Pcm pcm;
    if (kit::sound::DecodeSound(data, size, pcm)) {
        // A decoded sound is whole frames at a real rate.
        if (pcm.Frames() <= 0 || pcm.rate <= 0 || pcm.samples.size() % pcm.channels) __builtin_trap();
        kit::sound::ToMono(pcm);
    }
    return 0;
}
