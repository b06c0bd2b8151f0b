// The captions' words, built in in Japanese (Shift-JIS) for when the dialogue file has none:
// what each sound is ("Scream", ...) and where it comes from ("Ahead", ...). The dialogue
// files carry them under "[captions]" as `key=text` lines.
#pragma once
#include <iterator>

struct CaptionText {
    const char* key;
    const char* text;
};

extern const CaptionText kCaptionTexts[12];
constexpr int kCaptionTextCount = static_cast<int>(std::size(kCaptionTexts));
