// Plays one animation at a time on an object's model; each animation comes from its own file
// and sits in a slot its owner names (an enum value such as Man::Dying).
#pragma once
#include <map>
#include <string>

struct AnimEntry {
    int sourceModel = -1;   // from the AssetCache, shared
    int animIndex = 0;      // the file's last animation
    float totalTime = 0.0f; // in the kit's animation units (1/30 s)
    float speed = 0.0f;     // units per second of frame time; below 0 it plays backwards
    bool loop = false;
};

class AnimController {
public:
    explicit AnimController(int model);

    // Registers the last animation of the file in `slot` and returns the slot. A file that
    // cannot be loaded still takes its slot but returns -1; playing it shows the model's rest
    // pose.
    int Register(int slot, const std::string& path, float speed, bool loop);
    // Makes `slot` current and restarts it (from its end when it plays backwards); a slot
    // never registered changes nothing.
    void Play(int slot);
    // Advances the current animation; a looping one wraps to exactly its start past its end.
    // Does nothing before the first Play.
    void Advance(float dt);
    // The current entry's length, 0 when none plays.
    float CurrentTotalTime() const;
    // True once a one-shot has run past its end; never for a loop or before the first Play.
    bool Finished() const;

    int model;
    int current = -1;       // the slot playing, -1 for none
    int attach = 0;
    float time = 0.0f;
    std::map<int, AnimEntry> anims;   // by slot

private:
    float StartTime(const AnimEntry& entry) const;
};

// Plays the animation in `slot` from its start unless `requested` already holds it, and records
// it there: an owner asking for the same animation every frame does not restart it.
void RequestAnimation(AnimController& animation, int& requested, int slot);
