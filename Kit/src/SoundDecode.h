// Decoding sound files into 16-bit PCM: MP3 (libmpg123), Ogg Vorbis (libvorbisfile) and WAV.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::sound {

struct Pcm {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;              // 1 or 2
    int rate = 0;                  // frames per second

    int Frames() const;
    int LengthMs() const;
};

// The format is recognised by its content, not by the file name. False (and `out` left
// empty) when the data is empty, truncated or not audio.
bool DecodeSound(const uint8_t* data, size_t size, Pcm& out);
bool DecodeSoundFile(const char* path, Pcm& out);

// Stereo averaged to mono (positional sounds are mono); mono comes back as it is.
Pcm ToMono(const Pcm& pcm);

} // namespace kit::sound
