// The game's sounds decode (with the encoder's delay and padding cut, as the kit decodes them)
// to their intended length; positional ones are mono so they can be placed; loops meet
// themselves without a click.
#include <gtest/gtest.h>

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/Handle.h"
#include "kit/Sound.h"

namespace {

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;   // interleaved
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

Decoded DecodeMp3(const std::string& path) {
    Decoded out;
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised) return out;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle) return out;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0);
    int encoding = 0;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK &&
        mpg123_getformat(handle, &out.rate, &out.channels, &encoding) == MPG123_OK) {
        std::vector<unsigned char> buffer(1 << 16);
        for (;;) {
            size_t done = 0;
            const int result = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            const float* f = reinterpret_cast<const float*>(buffer.data());
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(handle);
    }
    mpg123_delete(handle);
    return out;
}

struct SoundFile {
    const char* name;
    double seconds;
    bool positional;   // played in 3D by the game
    bool loop;
};

const SoundFile kSounds[] = {
    {"TitleBgm", 24.0, false, true},      {"StartSE", 3.0, false, false},     {"EscapeBgm", 15.0, true, true},
    {"GameOverSE", 4.0, false, false},    {"PlayerWalkSE", 0.9, false, true}, {"GhostScreamSE", 2.0, true, false},
    {"GhostWalkSE", 2.7, false, false},   {"DoorOpenSE", 1.0, true, false},   {"DoorCloseSE", 0.8, true, false},
    {"InDoorSE", 10.0, false, true},      {"ManHurtSE", 1.5, true, false},    {"BodyFallSE", 1.2, true, false},
    {"MoveChairSE", 1.2, true, false},
};

std::string PathOf(const SoundFile& sound) { return std::string("../Assets/Sound/") + sound.name + ".mp3"; }

TEST(SoundFiles, DecodeToTheirExactLengthAndAreAudible) {
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const Decoded d = DecodeMp3(PathOf(sound));
        ASSERT_EQ(d.rate, 44100);
        EXPECT_EQ(d.Frames(), size_t(std::lround(sound.seconds * 44100)));
        if (sound.positional) {
            EXPECT_EQ(d.channels, 1) << "positional sounds must be mono to be placed";
        }
        double energy = 0, peak = 0;
        for (float s : d.samples) {
            energy += double(s) * s;
            peak = std::max(peak, double(std::fabs(s)));
        }
        EXPECT_GT(std::sqrt(energy / std::max<size_t>(d.samples.size(), 1)), 0.01);
        EXPECT_LE(peak, 1.0);

        // The kit's own decoder cuts the same delay and padding.
        const int handle = kit::LoadSound(PathOf(sound).c_str(), 1, kit::SOUND_FLAT);
        EXPECT_NEAR(kit::GetSoundLengthMs(handle), sound.seconds * 1000, 1);
        kit::UnloadHandle(handle);
    }
}

TEST(SoundFiles, LoopsJoinEndToStartNoHarderThanTheyMoveInside) {
    for (const SoundFile& sound : kSounds) {
        if (!sound.loop) continue;
        SCOPED_TRACE(sound.name);
        const Decoded d = DecodeMp3(PathOf(sound));
        ASSERT_GT(d.Frames(), 2u);
        const size_t frames = d.Frames(), ch = size_t(d.channels);
        for (size_t c = 0; c < ch; ++c) {
            // The step across the seam against the steps inside the sound: a click would be
            // an outlier far beyond them.
            std::vector<float> steps;
            for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(d.samples[i * ch + c] - d.samples[(i - 1) * ch + c]));
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
            const float typicalLargeStep = steps[steps.size() * 999 / 1000];
            const float seam = std::fabs(d.samples[c] - d.samples[(frames - 1) * ch + c]);
            EXPECT_LE(seam, typicalLargeStep) << "channel " << c;
        }
    }
}

// CRC-16 (polynomial 0x8005, reflected, initial 0) as the LAME tag carries it.
uint16_t Crc16(const unsigned char* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

TEST(SoundFiles, GaplessTagIsIntactWhereverItWasRewritten) {
    // Decoders that check the tag's CRC ignore a tag that fails it, and with it the lengths
    // that keep a loop seamless.
    for (const SoundFile& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        std::ifstream file(PathOf(sound), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
        size_t info = 0;
        for (size_t i = 4; i + 4 <= bytes.size() && i < 64 && info == 0; ++i)
            if (std::memcmp(&bytes[i], "Info", 4) == 0 || std::memcmp(&bytes[i], "Xing", 4) == 0) info = i;
        ASSERT_NE(info, 0u) << "no gapless tag";
        const size_t crcAt = info + 154;   // the last two bytes of the LAME extension
        ASSERT_LE(crcAt + 2, bytes.size());
        EXPECT_EQ(std::memcmp(&bytes[info + 120], "LAME", 4), 0);
        EXPECT_EQ(Crc16(bytes.data(), crcAt), uint16_t(bytes[crcAt] << 8 | bytes[crcAt + 1]));
    }
}

} // namespace
