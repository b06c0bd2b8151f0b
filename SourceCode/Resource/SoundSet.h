// An object's or a scene's sounds by id, played at the "SE" or "Bgm" volume, placed in 3D
// relative to the camera.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "Object/Vec3.h"

// Each id stands for one sound file wherever it is used.
enum SoundId : uint8_t {
    TitleBgm = 0,
    StartSE = 1,
    EscapeBgm = 2,
    GameOverSE = 3,
    PlayerWalkSE = 4,
    GhostScreamSE = 5,
    GhostWalkSE = 6,
    DoorOpenSE = 7,
    DoorCloseSE = 8,
    InDoorSE = 9,
    ManHurtSE = 10,
    BodyFallSE = 11,
    MoveChairSE = 12,
};

// How a sound is heard: on the listener, or placed in the world by Update3D.
enum class SoundPlacement : bool { Flat = false, Positional = true };
// The volume setting a sound follows.
enum class SoundVolume : bool { Bgm = false, SE = true };

// Play types the callers pass: once in the background, or repeating.
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 3;

struct SoundEntry {
    int handle = -1;        // an AssetCache duplicate
    int volume = 150;       // last applied, 0..255
    bool useSeVolume = false;
    bool is3D = false;
    bool playOnce = true;   // PlayFirstTime's latch: cleared once it has started the sound
    bool shared = false;    // the cache's one handle for the path (AddShared): never released here
};

class SoundSet {
public:
    SoundSet();
    // Releases the set's own handles (the cache's later release of them does nothing).
    ~SoundSet();
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // Loads the sound under `id`; an id already present keeps its first sound.
    void Add(const std::string& path, uint8_t id, SoundPlacement placement, SoundVolume volume);
    // Like Add, not positional, but every set that adds the path gets the same handle, so a
    // loop that several owners start plays once, on and on until the cache is released.
    void AddShared(const std::string& path, uint8_t id, SoundVolume volume);
    // Starts the sound at the current "SE" or "Bgm" volume unless it is already playing.
    void Play(uint8_t id, int playType);
    // Plays the sound once in the background the first time it is asked, and never again.
    void PlayFirstTime(uint8_t id);
    void Stop(uint8_t id);
    // Stops every sound of the set.
    void StopAll();
    // 1 playing, 0 stopped, -1 no sound under the id.
    int IsPlaying(uint8_t id);
    // Places a playing 3D sound at `emitter` and the listener at the first camera, with
    // velocities from the movement since the set's last Update3D. The first placement after
    // the set's 3D sounds were all silent has nothing to move from: both velocities are zero.
    void Update3D(uint8_t id, Vec3 emitter);
    // Gives every sound of every live set the current "SE" or "Bgm" volume, so a playing
    // sound follows its setting at once.
    static void FollowVolumeSettings();
    // Every set alive, in the order they were made: for the captions to hear what plays.
    static const std::vector<SoundSet*>& Live();

    // Lets go of every handle without releasing it, so that sounds still playing go on until
    // the AssetCache releases them; the set's destruction then releases nothing.
    void LeaveHandlesToCache();
    // Looks the id up, creating an empty entry for an id never added.
    SoundEntry& Entry(uint8_t id) { return entries[id]; }

    // Where the owner stands, for the captions to say where a sound comes from; null for
    // sounds from nowhere in particular (music, the game-over sting).
    const Vec3* origin = nullptr;
    Vec3 emitterLastPos;
    Vec3 listenerLastPos;
    // The two last positions are from the frame before: a 3D sound of the set has played on
    // since they were taken.
    bool placed = false;
    std::unordered_map<uint8_t, SoundEntry> entries;

private:
    bool Any3DPlaying();
    void ApplyVolume(SoundEntry& entry);
};
