// Decoding sound files from memory: WAV sample formats, MP3 length, malformed headers.
#include <gtest/gtest.h>

#include "SoundDecode.h"
#include "SoundSignals.h"

using kit::sound::DecodeSound;
using kit::sound::Pcm;
using namespace soundtest;

namespace {

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    // The floats are copied in the machine's own byte order, which matches WAV's only on a
    // little-endian host.
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

TEST(SoundDecodeTest, WavSampleFormatsBecomeSixteenBit) {
    // Two frames, +half and -half scale, in each format.
    struct Case {
        const char* name;
        int bits, tag, subFormat;
        std::vector<uint8_t> data;
        int16_t expected;
    };
    // 8-bit WAV is unsigned around 128, so 0xC0 is (192 - 128) * 256 = 16384. The 24-bit samples
    // have non-zero low bytes: 0xC00034 shifted down by 8 gives -16384, while a division rounding
    // toward zero would give -16383. Floats scale by 32767, and 16383.5 loses its fraction in both
    // directions.
    const Case cases[] = {
        {"8-bit", 8, 1, 0, {0xC0, 0x40}, 16384},
        {"16-bit", 16, 1, 0, {0x00, 0x40, 0x00, 0xC0}, 16384},
        {"24-bit", 24, 1, 0, {0x12, 0x00, 0x40, 0x34, 0x00, 0xC0}, 16384},
        {"32-bit", 32, 1, 0, {0, 0, 0, 0x40, 0, 0, 0, 0xC0}, 16384},
        {"float", 32, 3, 0, Floats({0.5f, -0.5f}), 16383},
        {"extensible 16-bit", 16, 0xFFFE, 1, {0x00, 0x40, 0x00, 0xC0}, 16384},
        {"extensible float", 32, 0xFFFE, 3, Floats({0.5f, -0.5f}), 16383},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate differs from the default kRate, so a decoder that ignored the header's rate
        // would fail.
        std::vector<uint8_t> file = Wav(c.data, 1, c.bits, c.tag, c.subFormat, 22050);
        Pcm pcm;
        ASSERT_TRUE(DecodeSound(file.data(), file.size(), pcm));
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, 22050);
        ASSERT_EQ(pcm.samples.size(), 2u);
        EXPECT_EQ(pcm.samples[0], c.expected);
        EXPECT_EQ(pcm.samples[1], -c.expected);
    }
}

TEST(SoundDecodeTest, WavSkipsOtherChunksIncludingOddSizedOnes) {
    std::vector<uint8_t> plain = Wav16(Sine(440, 100, 0.5, 2), 2);
    // RIFF header, then an odd-sized chunk (padded to even), then fmt and data.
    const uint8_t junk[] = {'J', 'U', 'N', 'K', 3, 0, 0, 0, 1, 2, 3, 0};
    std::vector<uint8_t> file(plain.size() + sizeof junk);
    // The first 12 bytes are "RIFF", the size and "WAVE". The size still describes the plain file,
    // so a decoder that stopped there would lose the last 12 bytes.
    std::copy_n(plain.begin(), 12, file.begin());
    std::copy_n(junk, sizeof junk, file.begin() + 12);
    std::copy(plain.begin() + 12, plain.end(), file.begin() + 12 + sizeof junk);
    Pcm pcm;
    ASSERT_TRUE(DecodeSound(file.data(), file.size(), pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.Frames(), 4410);
    EXPECT_EQ(pcm.LengthMs(), 100);
    // Sine writes the same value to both channels, so mixing them to mono must give back the
    // one-channel tone sample for sample.
    EXPECT_EQ(kit::sound::ToMono(pcm).samples, Sine(440, 100, 0.5, 1));
}

TEST(SoundDecodeTest, CompressedFormatsDecodeToTheirOriginalLengthAndPitch) {
    std::vector<int16_t> tone = Sine(440, 1000, 0.5);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"mp3", Mp3(tone)}, Case{"ogg", Ogg(tone)}}) {
        SCOPED_TRACE(c.name);
        Pcm pcm;
        ASSERT_TRUE(DecodeSound(c.bytes.data(), c.bytes.size(), pcm));
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, kRate);
        EXPECT_EQ(pcm.Frames(), kRate);  // encoder delay and padding removed
        std::vector<int16_t> stereo;
        // ZeroCrossings reads interleaved stereo, so each mono sample is doubled first.
        for (int16_t s : pcm.samples) stereo.insert(stereo.end(), {s, s});
        // 440 Hz crosses zero 880 times a second. The untouched tone counts 879, as its start at
        // zero is no sign change, and the tolerance covers that and small coding differences at
        // the ends.
        EXPECT_NEAR(ZeroCrossings(stereo, 0), 880, 2);

        // Cut short, the file is rejected rather than played in part.
        Pcm cut;
        EXPECT_FALSE(DecodeSound(c.bytes.data(), c.bytes.size() * 2 / 3, cut));
    }
}

TEST(SoundDecodeTest, MalformedHeadersAreRejected) {
    std::vector<uint8_t> tone = Wav16(Sine(440, 100, 0.5), 1);
    // A plain PCM header from Wav is 44 bytes long, so this is the bare sample data: 8820 bytes.
    std::vector<uint8_t> toneData(tone.begin() + 44, tone.end());
    // Takes the bytes by value, so the shared tone stays intact for the other cases.
    auto withByte = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Byte 41 is the second byte of the data size: 0x2274 (8820) becomes 0x7F74 (32628). Byte 32
    // is the block size, 2 for 16-bit mono. Keeping 36 bytes ends the file just before the "data"
    // tag. The three-channel data divides evenly into 1470 frames, so only the channel count is at
    // fault.
    const Case cases[] = {
        {"data longer than the file", withByte(tone, 41, 0x7F)},
        {"three channels", Wav(toneData, 3, 16)},
        {"12-bit samples", Wav(toneData, 1, 12)},
        {"block size mismatch", withByte(tone, 32, 4)},
        {"zero rate", Wav(toneData, 1, 16, 1, 0, 0)},
        {"no data chunk", {tone.begin(), tone.begin() + 36}},
        {"no samples", Wav({}, 1, 16)},
        {"Ogg page header only", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
        {"ID3 tag only", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pcm pcm;
        EXPECT_FALSE(DecodeSound(c.bytes.data(), c.bytes.size(), pcm));
        // A failed decode must leave no samples behind in the output.
        EXPECT_TRUE(pcm.samples.empty());
    }
}

} // namespace
