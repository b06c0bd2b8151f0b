#include "Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

// Byte offsets inside a Xing/Info tag: the LAME extension starts 120 bytes in; its delay and
// padding fields sit 21 bytes into it and its own CRC is the extension's last two bytes.
constexpr size_t kDelayOffset = 141;
constexpr size_t kTagCrcOffset = 154;
// Loop pre-roll and post-roll in samples; the delay and padding fields hold at most 4095.
constexpr int kLoopPreRoll = 2304;
constexpr int kLoopPostRoll = 1152;

Track WrapLoop(const Track& track) {
    const int n = static_cast<int>(track.size());
    Track padded;
    padded.reserve(n + kLoopPreRoll + kLoopPostRoll);
    for (int i = 0; i < kLoopPreRoll; ++i) padded.push_back(track[((n - kLoopPreRoll + i) % n + n) % n]);
    padded.insert(padded.end(), track.begin(), track.end());
    for (int i = 0; i < kLoopPostRoll; ++i) padded.push_back(track[i % n]);
    return padded;
}

size_t FindInfoTag(const std::vector<uint8_t>& frame) {
    for (size_t i = 4; i + 4 <= frame.size() && i < 64; ++i) {
        if (std::memcmp(&frame[i], "Info", 4) == 0 || std::memcmp(&frame[i], "Xing", 4) == 0) return i;
    }
    return 0;
}

// Rewrites the delay and padding of the LAME tag and its CRC. False when the frame has no tag.
bool PatchGapless(std::vector<uint8_t>& frame, int delay, int padding) {
    const size_t info = FindInfoTag(frame);
    if (info == 0 || info + kTagCrcOffset + 2 > frame.size()) return false;
    if (delay < 0 || delay > 4095 || padding < 0 || padding > 4095) return false;
    uint8_t* d = &frame[info + kDelayOffset];
    d[0] = static_cast<uint8_t>(delay >> 4);
    d[1] = static_cast<uint8_t>(((delay & 0xF) << 4) | (padding >> 8));
    d[2] = static_cast<uint8_t>(padding & 0xFF);
    const uint16_t crc = LameTagCrc(frame.data(), info + kTagCrcOffset);
    frame[info + kTagCrcOffset] = static_cast<uint8_t>(crc >> 8);
    frame[info + kTagCrcOffset + 1] = static_cast<uint8_t>(crc & 0xFF);
    return true;
}

} // namespace

uint16_t LameTagCrc(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>((crc >> 1) ^ ((crc & 1) ? 0xA001 : 0));
    }
    return crc;
}

std::vector<uint8_t> EncodeMp3(const Track& left, const Track& right, const Mp3Options& options) {
    const bool stereo = !right.empty();
    if (left.empty() || (stereo && right.size() != left.size())) return {};
    const Track inLeft = options.loop ? WrapLoop(left) : left;
    const Track inRight = stereo ? (options.loop ? WrapLoop(right) : right) : Track{};

    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, options.bitrateKbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    std::vector<uint8_t> out;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }

    const int n = static_cast<int>(inLeft.size());
    std::vector<uint8_t> chunk(static_cast<size_t>(n) * 5 / 4 + 7200);
    int written = lame_encode_buffer_ieee_float(lame, inLeft.data(), stereo ? inRight.data() : inLeft.data(), n,
                                                chunk.data(), static_cast<int>(chunk.size()));
    if (written >= 0) {
        out.assign(chunk.begin(), chunk.begin() + written);
        written = lame_encode_flush(lame, chunk.data(), static_cast<int>(chunk.size()));
    }
    if (written >= 0) out.insert(out.end(), chunk.begin(), chunk.begin() + written);

    // The first frame was written as a placeholder for the tag; put the final tag there.
    std::vector<uint8_t> tag(4096);
    const size_t tagSize = written >= 0 ? lame_get_lametag_frame(lame, tag.data(), tag.size()) : 0;
    tag.resize(tagSize);
    bool ok = written >= 0 && tagSize > 0 && tagSize <= out.size();
    if (ok && options.loop) {
        ok = PatchGapless(tag, lame_get_encoder_delay(lame) + kLoopPreRoll,
                          lame_get_encoder_padding(lame) + kLoopPostRoll);
    }
    lame_close(lame);
    if (!ok) return {};
    std::copy(tag.begin(), tag.end(), out.begin());
    return out;
}

} // namespace assetgen
