// MP3 encoding through LAME, with the gapless (LAME tag) information decoders use to cut the
// encoder's delay and padding, so a decoded sound is exactly as long as what was encoded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Synth.h"

namespace assetgen {

struct Mp3Options {
    int bitrateKbps = 128;
    // A loop is encoded with its own end before it and its start after it, and the LAME tag
    // is told to cut those too: the decoder's first and last frames then see the loop's real
    // neighbours instead of silence, so the seam carries no coding artefact.
    bool loop = false;
};

// Encodes mono (right empty) or stereo samples at kSampleRate. Empty result on failure.
std::vector<uint8_t> EncodeMp3(const Track& left, const Track& right, const Mp3Options& options);

// CRC-16 as the LAME tag uses it (polynomial 0x8005, reflected, initial 0).
uint16_t LameTagCrc(const uint8_t* data, size_t size);

} // namespace assetgen
