// Every image, model and sound file, loaded once per path. Models and sounds are handed out
// as duplicates; the cache owns every handle it hands out and releases them all at once.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "Object/ProcessWide.h"
#include "kit/Sound.h"

class AssetCache : public ProcessWide<AssetCache> {
public:
    AssetCache() = default;
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // All return -1 on failure; a failed load is not remembered, so the next call retries.
    // The same image handle to every caller.
    int LoadImage(const std::string& path);
    // A new duplicate of the path's master model.
    int LoadModel(const std::string& path);
    // The path's model itself, shared: only a source of animations.
    int LoadAnimSource(const std::string& path);
    // A new duplicate of the path's master sound (3 play buffers), heard in `space`.
    int LoadSound(const std::string& path, kit::SoundSpace space);
    // One flat duplicate of the path's sound, the same to every caller: a sound that must
    // never play twice over itself, however many owners start it.
    int LoadSharedSound(const std::string& path);

    // Releases every master and every duplicate handed out, and forgets them all.
    void ReleaseAll();

    std::unordered_map<std::string, int> images;
    std::unordered_map<std::string, int> models;
    std::unordered_map<std::string, int> animSources;
    std::unordered_map<std::string, int> sounds;
    std::unordered_map<std::string, int> sharedSounds;   // each also among the duplicates
    std::vector<int> duplicates;
};
