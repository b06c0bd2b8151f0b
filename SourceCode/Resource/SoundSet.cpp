/*
 * Maps ids to handles obtained from the AssetCache, and starts, stops and places those sounds. Add
 * and AddShared fill the map, Play applies the volume setting before starting a sound, and
 * Update3D then moves a positional one, once per frame. Construction and destruction keep a list
 * of live sets, through which a changed volume setting reaches them all.
 */
#include "Resource/SoundSet.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "kit/Handle.h"
#include "kit/Sound.h"

#include <algorithm>
#include <vector>

namespace {
constexpr float kAudibleRadius = 500.0f;
// Per-frame displacement to per-second velocity, taken at 60 frames per second.
constexpr float kFramesPerSecond = 60.0f;

// Every set alive, for the volume settings to reach the sounds they play.
std::vector<SoundSet*>& LiveSets()
{
    // Built on the first call, so it is ready for whichever set is constructed first.
    static std::vector<SoundSet*> sets;
    return sets;
}
} // namespace

SoundSet::SoundSet() { LiveSets().push_back(this); }

SoundSet::~SoundSet()
{
    std::erase(LiveSets(), this);
    for (const auto& [id, entry] : entries) {
        // Other sets may still be playing a shared handle, so it is left to the cache.
        if (!entry.shared) kit::UnloadHandle(entry.handle);
    }
}

void SoundSet::Add(const std::string& path, uint8_t id, SoundPlacement placement,
                   SoundVolume volume)
{
    const bool is3D = placement == SoundPlacement::Positional;
    const bool useSeVolume = volume == SoundVolume::SE;
    AssetCache* cache = AssetCache::Get();
    const int handle = cache ? cache->LoadSound(path, is3D ? kit::SOUND_3D : kit::SOUND_FLAT) : -1;
    if (handle == -1) return;
    // An id already present keeps its sound; the new duplicate stays with the cache.
    entries.try_emplace(id, SoundEntry{handle, 150, useSeVolume, is3D, true, false});
}

void SoundSet::AddShared(const std::string& path, uint8_t id, SoundVolume volume)
{
    const bool useSeVolume = volume == SoundVolume::SE;
    AssetCache* cache = AssetCache::Get();
    const int handle = cache ? cache->LoadSharedSound(path) : -1;
    if (handle == -1) return;
    // The 150 is only a starting value: Play replaces it with the setting's volume before the
    // sound is heard.
    entries.try_emplace(id, SoundEntry{handle, 150, useSeVolume, false, true, true});
}

void SoundSet::Play(uint8_t id, int playType)
{
    SoundEntry& entry = Entry(id);
    // A nonzero state covers both a sound already playing (1) and an id without a sound (-1),
    // whose empty entry the lookup above has just made.
    if (kit::GetSoundState(entry.handle) != 0) return;
    // The silence check has to run before PlaySound; afterwards this sound would count as playing,
    // and positions from before the silence would give a false velocity.
    if (entry.is3D) {
        kit::SetSound3DRadius(entry.handle, kAudibleRadius);
        // Last placed before a silence: the next placement starts afresh.
        if (!Any3DPlaying()) placed = false;
    }
    ApplyVolume(entry);
    kit::PlaySound(entry.handle, playType == kPlayLoop ? kit::PLAY_LOOP : kit::PLAY_ONCE);
}

void SoundSet::PlayFirstTime(uint8_t id)
{
    SoundEntry& entry = Entry(id);
    if (!entry.playOnce) return;
    Play(id, kPlayOnce);
    entry.playOnce = false;
}

void SoundSet::Stop(uint8_t id)
{
    const int handle = Entry(id).handle;
    if (kit::GetSoundState(handle) == 1) kit::StopSound(handle);
}

void SoundSet::StopAll()
{
    for (const auto& [id, entry] : entries) Stop(id);
}

int SoundSet::IsPlaying(uint8_t id)
{
    return kit::GetSoundState(Entry(id).handle);
}

void SoundSet::Update3D(uint8_t id, Vec3 emitter)
{
    ObjManager* objects = ObjManager::Get();
    const ObjBase* camera = objects ? objects->FirstOfTag(ObjTag::Camera) : nullptr;
    const SoundEntry& entry = Entry(id);
    if (!entry.is3D) return;
    if (kit::GetSoundState(entry.handle) == 0 || !camera) return;

    kit::SetSound3DPosition(entry.handle, emitter);
    kit::SetListener(camera->position, camera->position + camera->facing, Vec3{0, 1, 0});
    if (!placed) {
        emitterLastPos = emitter;
        listenerLastPos = camera->position;
        placed = true;
    }
    // An emitter that moved 0.5 units since the last call gets 30 units per second. The last
    // positions are overwritten only after both velocities are taken.
    kit::SetSound3DVelocity(entry.handle, (emitter - emitterLastPos) * kFramesPerSecond);
    kit::SetListenerVelocity((camera->position - listenerLastPos) * kFramesPerSecond);
    emitterLastPos = emitter;
    listenerLastPos = camera->position;
}

bool SoundSet::Any3DPlaying()
{
    return std::any_of(entries.begin(), entries.end(), [](const auto& idAndEntry) {
        return idAndEntry.second.is3D && kit::GetSoundState(idAndEntry.second.handle) == 1;
    });
}

void SoundSet::ApplyVolume(SoundEntry& entry)
{
    const Settings& settings = *Settings::Get();
    entry.volume = entry.useSeVolume ? settings.se : settings.bgm;
    kit::SetSoundVolume(entry.handle, entry.volume);
}

void SoundSet::FollowVolumeSettings()
{
    for (SoundSet* set : LiveSets()) {
        for (auto& [id, entry] : set->entries) {
            // An entry holds -1 when its id was looked up but never added, or after
            // LeaveHandlesToCache.
            if (entry.handle != -1) set->ApplyVolume(entry);
        }
    }
}

const std::vector<SoundSet*>& SoundSet::Live() { return LiveSets(); }

void SoundSet::LeaveHandlesToCache()
{
    // The entries stay, but with -1 in them this set can no longer stop, place or restart those
    // sounds.
    for (auto& [id, entry] : entries) entry.handle = -1;
}
