// Test sounds made at test time (a sine tone as WAV bytes or LAME-encoded MP3) and the
// measurements the sound tests read back from the mix.
#pragma once
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace soundtest {

// Samples per second for the generated tones and both encoders, and the default rate of Wav.
// Expected frame counts in the tests are derived from it.
constexpr int kRate = 44100;

inline std::vector<int16_t> Sine(double hz, int ms, double amplitude, int channels = 1) {
    // Widened before multiplying, as 44100 * ms overflows an int beyond about 48 seconds. A
    // partial frame is dropped; 100 ms gives 4410 frames.
    size_t frames = static_cast<size_t>(kRate) * static_cast<size_t>(ms) / 1000;
    std::vector<int16_t> s(frames * static_cast<size_t>(channels));
    // Each channel of a frame gets the same value. An amplitude of 1 peaks at 32767; anything
    // larger would not fit the 16-bit sample.
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(
                std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * double(i) / kRate)));
    return s;
}

// Writes the low byte first, so 0x1234 in two bytes becomes 34 12. Bits above the requested width
// are dropped, and the width may be at most 4.
inline void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A RIFF/WAVE file around raw sample bytes.
// A format tag of 0xFFFE writes the extensible header with `subFormat` as its real format.
inline std::vector<uint8_t> Wav(const std::vector<uint8_t>& data, int channels, int bits,
                                int formatTag = 1, int subFormat = 0, int rate = kRate) {
    std::vector<uint8_t> out;
    // Bytes per frame: 16-bit stereo gives 4. The arguments go into the header unchecked, which
    // lets tests ask for three channels, 12 bits or a zero rate.
    int blockAlign = channels * bits / 8;
    bool extensible = formatTag == 0xFFFE;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 8 + 16 for the fmt chunk and 8
    // for the data header make 36. The extensible form adds 24.
    PutLe(out, static_cast<uint32_t>((extensible ? 60 : 36) + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, extensible ? 40 : 16, 4);
    PutLe(out, static_cast<uint32_t>(formatTag), 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate * blockAlign), 4);
    PutLe(out, static_cast<uint32_t>(blockAlign), 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the mask and 16 for the GUID, whose first
        // two bytes carry the real format. With this size field they make up the 24 extra bytes of
        // the fmt chunk.
        PutLe(out, 22, 2);                   // extension size
        PutLe(out, static_cast<uint32_t>(bits), 2);
        PutLe(out, 0, 4);                    // channel mask
        PutLe(out, static_cast<uint32_t>(subFormat), 2);
        for (int i = 0; i < 14; ++i) out.push_back(0);  // rest of the format GUID
    }
    tag("data");
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline std::vector<uint8_t> Wav16(const std::vector<int16_t>& samples, int channels) {
    // The samples are already interleaved, so the count covers every channel. They are copied in
    // host byte order, which has to be little-endian for a valid file.
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return Wav(bytes, channels, 16);
}

// Mono MP3 with its LAME/Info tag, so the decoder knows the exact length.
inline std::vector<uint8_t> Mp3(const std::vector<int16_t>& mono) {
    lame_t lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    // Applies the settings above, so it must come after them and before any encoding.
    lame_init_params(lame);
    // Room for the worst case of the encode call, plus 8192 bytes for what the flush adds. One
    // second of samples gets 55125 + 7200 + 8192 bytes.
    std::vector<uint8_t> out(mono.size() * 5 / 4 + 7200 + 8192);
    int n = lame_encode_buffer(lame, mono.data(), mono.data(), static_cast<int>(mono.size()),
                               out.data(), static_cast<int>(out.size()));
    // Pushes out the frames the encoder still holds, appended after those already written. Without
    // it the end of the tone would be lost.
    n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    out.resize(static_cast<size_t>(n));
    std::vector<uint8_t> tag(8192);
    // Asked for only after the flush, when the totals it records are final, and before lame_close
    // frees the encoder.
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    std::memcpy(out.data(), tag.data(), tagSize);  // the stream starts with room for it
    lame_close(lame);
    return out;
}

// Mono Ogg Vorbis, encoded at medium quality.
inline std::vector<uint8_t> Ogg(const std::vector<int16_t>& mono) {
    std::vector<uint8_t> out;
    auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, kRate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet id, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &commentPacket, &codebooks);
    // A Vorbis stream has to begin with these three packets in this order.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // The flush after this forces the headers out even if they do not fill a page, so that audio
    // starts on a page of its own.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(mono.size()));
    // Vorbis takes floats, and dividing by 32768 maps the 16-bit range onto -1 up to just under 1.
    for (size_t i = 0; i < mono.size(); ++i) buffer[0][i] = mono[i] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(mono.size()));
    // A count of zero marks the end of the input, so the encoder releases its last blocks and
    // flags the final packet.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is passed here because the bitrate calls below hand the finished packets out.
        // Pages are written as they fill, and the last partial one is flushed after the loop.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) append(page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) append(page);
    // The block and the encoder state refer to the info, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // Failure to open is silent, so a test notices it only when it reads the file. Empty input
    // still creates an empty file.
    if (!f) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double Rms(const std::vector<int16_t>& stereo, int channel) {
    double sum = 0;
    // Counts whole frames, so an odd last sample is ignored, and an empty mix gives 0 instead of a
    // division by zero. A half-scale sine comes out near 16384 / sqrt(2), about 11585.
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        double v = stereo[i * 2 + static_cast<size_t>(channel)];
        sum += v * v;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Sign changes of one channel: twice the frequency of a tone per second of samples.
inline int ZeroCrossings(const std::vector<int16_t>& stereo, int channel) {
    int count = 0;
    bool wasPositive = false;
    bool started = false;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) {
        // Zeros carry no sign and are skipped: 5, 0, -5 counts once and 5, 0, 5 not at all. The
        // first non-zero sample only sets the starting sign, so silence gives 0.
        if (stereo[i] == 0) continue;
        bool positive = stereo[i] > 0;
        if (started && positive != wasPositive) ++count;
        wasPositive = positive;
        started = true;
    }
    return count;
}

} // namespace soundtest
