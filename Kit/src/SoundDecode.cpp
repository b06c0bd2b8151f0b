/*
 * Turns a sound held in memory or on disk into interleaved 16-bit samples. The leading bytes
 * choose the decoder: RIFF/WAVE and OggS data go to their own, and anything else is tried as MP3.
 * A decoder gathers samples into a Pcm that must start out empty, since the MP3 and Ogg paths
 * append to it, and a successful decode ends in Accept, which sets the channel count and rate and
 * makes the last checks. Files that look cut short are refused rather than played in part, each
 * format having its own test for that.
 */
#include "SoundDecode.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <mpg123.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace kit::sound {
namespace {

// The whole sound becomes one buffer, whose size is an int.
constexpr size_t kMaxSamples = INT_MAX / sizeof(int16_t);

// The length is compared first, so memcmp never reads past a short buffer.
bool StartsWith(const uint8_t* data, size_t size, const char* magic) {
    size_t n = std::strlen(magic);
    return size >= n && std::memcmp(data, magic, n) == 0;
}

// Builds the value from the last byte down, whatever the host's byte order: the bytes 34 12 give
// 0x1234. The result holds at most 4 bytes.
uint32_t ReadLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The final gate for a decoded sound: it takes mono or stereo, at least one sample and whole
// frames only. The channel range is tested before the modulo, so a count of 0 never divides. A
// refused Pcm is reset entirely, samples included.
bool Accept(Pcm& pcm, int channels, int rate) {
    pcm.channels = channels;
    pcm.rate = rate;
    bool ok = channels >= 1 && channels <= 2 && rate > 0 && !pcm.samples.empty() &&
              pcm.samples.size() % static_cast<size_t>(channels) == 0 &&
              pcm.samples.size() <= kMaxSamples;
    if (!ok) pcm = Pcm{};
    return ok;
}

// ---- WAV -------------------------------------------------------------------------------

struct WavFormat {
    int tag = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Accepts 8, 16, 24 and 32-bit integers and 32-bit floats. DecodeWav divides by blockAlign and
// steps by bits / 8, so both must be known good before it goes on.
bool ReadWavFormat(const uint8_t* p, uint32_t size, WavFormat& f) {
    if (size < 16) return false;
    f.tag = static_cast<int>(ReadLe(p, 2));
    f.channels = static_cast<int>(ReadLe(p + 2, 2));
    // Dropping the top bit keeps the rate from turning negative as an int; a remaining 0 is
    // refused below.
    f.rate = static_cast<int>(ReadLe(p + 4, 4) & 0x7fffffff);
    f.blockAlign = static_cast<int>(ReadLe(p + 12, 2));
    f.bits = static_cast<int>(ReadLe(p + 14, 2));
    // The tag 0xFFFE means an extensible header, where the real tag is the first two bytes of the
    // subformat at offset 24; hence at least 26 bytes.
    if (f.tag == 0xFFFE && size >= 26) f.tag = static_cast<int>(ReadLe(p + 24, 2));
    bool intPcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatPcm = f.tag == 3 && f.bits == 32;
    // Frames must be tightly packed: 16-bit stereo needs a blockAlign of 2 * 16 / 8 = 4. This also
    // rules out a blockAlign of 0.
    return (intPcm || floatPcm) && f.channels >= 1 && f.channels <= 2 && f.rate > 0 &&
           f.blockAlign == f.channels * f.bits / 8;
}

int16_t WavSampleToS16(const uint8_t* p, const WavFormat& f) {
    if (f.tag == 3) {
        float v;
        std::memcpy(&v, p, sizeof v);
        if (!(v > -1.0f)) v = -1.0f;  // also catches NaN
        if (v > 1.0f) v = 1.0f;
        // Full scale is symmetric, -32767 to 32767, and the fraction is cut: 0.5 becomes 16383.
        // The clamping above keeps the cast in range.
        return static_cast<int16_t>(v * 32767.0f);
    }
    switch (f.bits) {
    // 8-bit WAV is unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    case 8: return static_cast<int16_t>((p[0] - 128) << 8);
    case 16: return static_cast<int16_t>(ReadLe(p, 2));
    // The low bytes come first, so a 24-bit sample is read from p + 1 and a 32-bit one from p + 2.
    default: return static_cast<int16_t>(ReadLe(p + f.bits / 8 - 2, 2));  // keep the top 16 bits
    }
}

// Walks the RIFF chunks until the first data chunk, which must come after a valid fmt chunk; other
// chunks are skipped. The caller has already checked the 12-byte RIFF/WAVE header.
bool DecodeWav(const uint8_t* data, size_t size, Pcm& out) {
    WavFormat format;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t chunkSize = ReadLe(chunk + 4, 4);
        size_t body = pos + 8;
        // The loop condition keeps body within size, so this subtraction cannot wrap, whereas
        // adding chunkSize to body might on a 32-bit size_t.
        if (chunkSize > size - body) return false;  // truncated
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            haveFormat = ReadWavFormat(data + body, chunkSize, format);
            if (!haveFormat) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // Rounds down, so a partial frame at the end of the chunk is dropped.
            size_t frames = chunkSize / static_cast<size_t>(format.blockAlign);
            size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
            if (frames * static_cast<size_t>(format.channels) > kMaxSamples) return false;
            out.samples.resize(frames * static_cast<size_t>(format.channels));
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = WavSampleToS16(data + body + i * bytesPerSample, format);
            return Accept(out, format.channels, format.rate);
        }
        // Chunks are padded to an even length that their size field leaves out: a 5-byte chunk
        // takes up 6.
        pos = body + chunkSize + (chunkSize & 1);
    }
    return false;
}

// ---- MP3 -------------------------------------------------------------------------------

struct Mpg123Handle {
    // Owned here, so every early return in DecodeMp3 still frees the decoder.
    mpg123_handle* h = nullptr;
    ~Mpg123Handle() {
        if (h) mpg123_delete(h);
    }
};

bool OpenMp3Feed(Mpg123Handle& mh) {
    int err = MPG123_OK;
    mh.h = mpg123_new(nullptr, &err);
    if (!mh.h) return false;
    mpg123_param(mh.h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Decode to 16-bit at the stream's own rate and channel count.
    mpg123_format_none(mh.h);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    // mpg123_format_none cleared the accepted formats, so each native rate is allowed again, but
    // with signed 16-bit output only. DecodeMp3 relies on that when it reads the buffer as
    // int16_t.
    for (size_t i = 0; i < count; ++i)
        mpg123_format(mh.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return mpg123_open_feed(mh.h) == MPG123_OK;
}

// Feeds the whole stream at once and then drains it, so a request for more input means the end
// rather than a wait.
bool DecodeMp3(const uint8_t* data, size_t size, Pcm& out) {
    Mpg123Handle mh;
    if (!OpenMp3Feed(mh) || mpg123_feed(mh.h, data, size) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0;
    alignas(int16_t) unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        int ret = mpg123_read(mh.h, buffer, sizeof buffer, &done);
        const int16_t* decoded = reinterpret_cast<const int16_t*>(buffer);
        // done counts bytes, two to a sample. Samples are stored before ret is looked at, because
        // the last read can deliver data along with its end status.
        if (out.samples.size() + done / 2 > kMaxSamples) return false;
        out.samples.insert(out.samples.end(), decoded, decoded + done / 2);
        if (ret == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0, encoding = 0;
            mpg123_getformat(mh.h, &r, &c, &encoding);
            // A stream that changes format halfway is not one sound.
            if (channels != 0 && (r != rate || c != channels)) return false;
            rate = r;
            channels = c;
        } else if (ret == MPG123_NEED_MORE || ret == MPG123_DONE) {
            break;
        } else if (ret != MPG123_OK) {
            return false;
        }
    }
    // No format was ever announced, so no audio was found; this also guards the division below.
    if (channels == 0) return false;
    // A stream with an Info/Xing header knows its length: fewer samples means a cut file.
    off_t expected = mpg123_length(mh.h);
    off_t frames = static_cast<off_t>(out.samples.size()) / channels;
    // A shortfall of up to 1152 frames is tolerated: with 100000 expected, 98848 pass and 98847 do
    // not. An unknown length is not positive and skips the test.
    if (expected > 0 && frames + 1152 < expected) return false;
    return Accept(out, channels, static_cast<int>(rate));
}

// ---- Ogg Vorbis ------------------------------------------------------------------------

// Walks the Ogg pages: a file that ends mid-page or before its end-of-stream page is cut.
bool OggEndsCleanly(const uint8_t* data, size_t size) {
    size_t pos = 0;
    bool ended = false;
    while (pos < size) {
        if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0) return false;
        size_t segments = data[pos + 26];
        if (size - pos < 27 + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += data[pos + 27 + i];
        // A page is a 27-byte header, a table of segment lengths and the segments themselves:
        // lengths of 255 and 10 make 27 + 2 + 265 = 294 bytes.
        size_t page = 27 + segments + body;
        if (size - pos < page) return false;
        // Overwritten on each page, so only the last page's end-of-stream flag counts; chained
        // streams may set it earlier too.
        ended = (data[pos + 5] & 0x04) != 0;
        pos += page;
    }
    return ended;
}

// libvorbisfile reads the bytes through these callbacks.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto* r = static_cast<MemoryReader*>(self);
        size_t bytes = size * count;
        // The division detects a size * count that wrapped around.
        if (size == 0 || bytes / size != count) return 0;
        // pos never passes size, as Seek refuses such targets, so the subtraction cannot wrap. At
        // the end this yields 0, which reads as end of file.
        bytes = std::min(bytes, r->size - r->pos);
        std::memcpy(out, r->data + r->pos, bytes);
        r->pos += bytes;
        return bytes / size;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* r = static_cast<MemoryReader*>(self);
        ogg_int64_t base = whence == SEEK_SET ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                : static_cast<ogg_int64_t>(r->size);
        ogg_int64_t to = base + offset;
        if (to < 0 || to > static_cast<ogg_int64_t>(r->size)) return -1;
        r->pos = static_cast<size_t>(to);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->pos); }
};

bool DecodeOgg(const uint8_t* data, size_t size, Pcm& out) {
    if (!OggEndsCleanly(data, size)) return false;
    MemoryReader reader{data, size};
    // There is no close callback because the bytes belong to the caller.
    ov_callbacks callbacks{MemoryReader::Read, MemoryReader::Seek, nullptr, MemoryReader::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    int channels = info ? info->channels : 0;
    long rate = info ? info->rate : 0;
    bool ok = channels >= 1 && channels <= 2 && rate > 0 && rate <= INT_MAX;
    alignas(int16_t) char chunk[16384];
    while (ok) {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result is a byte count, 0 at the end
        // and negative on an error or a hole.
        long bytes = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
        if (bytes == 0) break;
        // A later link of a chained stream must keep the format; a hole is corruption.
        info = ov_info(&file, section);
        ok = bytes > 0 && info && info->channels == channels && info->rate == rate &&
             out.samples.size() + static_cast<size_t>(bytes) / 2 <= kMaxSamples;
        if (ok) {
            const int16_t* decoded = reinterpret_cast<const int16_t*>(chunk);
            out.samples.insert(out.samples.end(), decoded, decoded + bytes / 2);
        }
    }
    ov_clear(&file);
    // Emptying the samples makes Accept refuse the sound and reset the rest, so failure needs no
    // return of its own after ov_clear.
    if (!ok) out.samples.clear();
    return Accept(out, channels, static_cast<int>(rate));
}

} // namespace

int Pcm::Frames() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0;
}

// Widened to 64 bits before multiplying: 100 seconds at 44100 Hz is 4410000 frames, and 1000 times
// that overflows an int.
int Pcm::LengthMs() const {
    return rate > 0 ? static_cast<int>(static_cast<int64_t>(Frames()) * 1000 / rate) : 0;
}

bool DecodeSound(const uint8_t* data, size_t size, Pcm& out) {
    out = Pcm{};
    if (!data || size == 0) return false;
    // A RIFF file of another kind falls through to the MP3 decoder.
    if (StartsWith(data, size, "RIFF") && size >= 12 && std::memcmp(data + 8, "WAVE", 4) == 0)
        return DecodeWav(data, size, out);
    if (StartsWith(data, size, "OggS")) return DecodeOgg(data, size, out);
    return DecodeMp3(data, size, out);
}

bool DecodeSoundFile(const char* path, Pcm& out) {
    out = Pcm{};
    if (!path) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > INT_MAX) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    size_t read = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // A short read, for instance when the file shrank after its size was taken, counts as failure.
    return read == bytes.size() && DecodeSound(bytes.data(), bytes.size(), out);
}

Pcm ToMono(const Pcm& pcm) {
    if (pcm.channels != 2) return pcm;
    Pcm mono;
    mono.channels = 1;
    mono.rate = pcm.rate;
    mono.samples.resize(pcm.samples.size() / 2);
    // The sum is made as an int, so 30000 + 30000 does not overflow; halving rounds toward zero.
    for (size_t i = 0; i < mono.samples.size(); ++i)
        mono.samples[i] = static_cast<int16_t>((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 2);
    return mono;
}

} // namespace kit::sound
