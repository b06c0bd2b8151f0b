// Captions for the story's sounds that carry meaning, while the "Captions" setting is on: what
// is heard and where from, relative to the player's view ("[a scream, behind you]"), in the
// dialogue's language. Each stays while its sound plays and at least 1.5 s; at most three
// show at once, the newest at the bottom, above the text box's band.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Menu/UIBase.h"
#include "Menu/Language.h"
#include "Object/Vec3.h"
#include "Scene/RemarksFile.h"

class SoundSet;

class Captions : public UIBase {
public:
    static constexpr int kMaxShown = 3;
    static constexpr float kMinSeconds = 1.5f;

    Captions();

    void Update(float dt) override;
    void Draw() override;

    // The captions shown, oldest first, as Shift-JIS bytes.
    std::vector<std::string> Shown() const;
    // Where `from` lies seen from `eye` looking along `facing`: "Ahead", "Behind", "Left" or
    // "Right" (the captions' keys).
    static const char* Direction(Vec3 eye, Vec3 facing, Vec3 from);

private:
    struct Caption {
        const SoundSet* set;
        uint8_t id;
        std::string text;
        float seconds = 0.0f;
        bool playing = true;
    };

    void Hear();
    std::string Words(const std::string& key);
    std::string Describe(const SoundSet& set, uint8_t id);

    std::vector<Caption> shown;
    // The sounds heard playing on the last update, so each start is captioned once.
    std::vector<std::pair<const SoundSet*, uint8_t>> heard;
    std::unique_ptr<RemarksFile> file;   // the language's words; null when built in
    Language fileLanguage = Language::Japanese;
    bool fileLoaded = false;
};
