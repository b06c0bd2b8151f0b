#include "Resource/AssetCache.h"
#include "kit/Graphics.h"
#include "kit/Handle.h"
#include "kit/Model.h"
#include "kit/Sound.h"

namespace {
// One handle can play this many overlapping times.
constexpr int kSoundBuffers = 3;

// The cached handle of `path`, loading it with `load` on the first request. A failure is
// not remembered, so a later request retries the file.
template <typename LoadFn>
int LoadOnce(std::unordered_map<std::string, int>& map, const std::string& path, LoadFn load)
{
    if (auto found = map.find(path); found != map.end()) return found->second;
    const int handle = load(path.c_str());
    if (handle != -1) map.emplace(path, handle);
    return handle;
}

void ReleaseEach(std::unordered_map<std::string, int>& map)
{
    for (const auto& [path, handle] : map) kit::UnloadHandle(handle);
    map.clear();
}
} // namespace

AssetCache::~AssetCache() { ReleaseAll(); }

int AssetCache::LoadImage(const std::string& path)
{
    return LoadOnce(images, path, kit::LoadImage);
}

int AssetCache::LoadModel(const std::string& path)
{
    const int master = LoadOnce(models, path, kit::LoadModel);
    if (master == -1) return -1;
    const int duplicate = kit::LoadModelInstance(master);
    duplicates.push_back(duplicate);
    return duplicate;
}

int AssetCache::LoadAnimSource(const std::string& path)
{
    return LoadOnce(animSources, path, kit::LoadModel);
}

int AssetCache::LoadSound(const std::string& path, kit::SoundSpace space)
{
    // The master is never played: only its duplicates are heard, each in its own space.
    const int master = LoadOnce(sounds, path, [](const char* p) {
        return kit::LoadSound(p, kSoundBuffers, kit::SOUND_FLAT);
    });
    if (master == -1) return -1;
    const int duplicate = kit::LoadSoundInstance(master, kSoundBuffers, space);
    duplicates.push_back(duplicate);
    return duplicate;
}

int AssetCache::LoadSharedSound(const std::string& path)
{
    return LoadOnce(sharedSounds, path,
                    [this](const char* p) { return LoadSound(p, kit::SOUND_FLAT); });
}

void AssetCache::ReleaseAll()
{
    ReleaseEach(images);
    ReleaseEach(animSources);
    ReleaseEach(models);
    ReleaseEach(sounds);
    sharedSounds.clear();   // released with the duplicates below
    // Some of these a SoundSet may have released already; the kit never reuses a handle
    // number, so releasing one again does nothing.
    for (int handle : duplicates) kit::UnloadHandle(handle);
    duplicates.clear();
}
