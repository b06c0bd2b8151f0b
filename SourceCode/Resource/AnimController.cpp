#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

AnimController::AnimController(int model) : model(model) {}

int AnimController::Register(const std::string& path, float speed, bool loop)
{
    AssetCache* cache = AssetCache::Get();
    const int source = cache ? cache->LoadAnimSource(path) : -1;

    AnimEntry entry;
    entry.speed = speed;
    entry.loop = loop;
    anims.push_back(entry);
    if (source == -1) return -1;

    AnimEntry& loaded = anims.back();
    loaded.sourceModel = source;
    loaded.animIndex = kit::GetAnimCount(source) - 1;
    // Attached once to check the frames match by name, then detached until played.
    attach = kit::AttachAnim(model, loaded.animIndex, source, true);
    loaded.totalTime = kit::GetAnimLength(source, loaded.animIndex);
    kit::DetachAnim(model, attach);
    return static_cast<int>(anims.size()) - 1;
}

float AnimController::StartTime(const AnimEntry& entry) const
{
    return entry.speed < 0.0f ? entry.totalTime : 0.0f;
}

void AnimController::Play(int index)
{
    if (index < 0 || index >= static_cast<int>(anims.size())) return;
    if (index != current) {
        if (current != -1) kit::DetachAnim(model, attach);
        current = index;
        attach = kit::AttachAnim(model, anims[index].animIndex, anims[index].sourceModel, true);
    }
    time = StartTime(anims[index]);
    kit::SetAnimTime(model, attach, time);
}

void AnimController::Advance(float dt)
{
    if (current == -1) return;
    const AnimEntry& entry = anims[current];
    time += dt * entry.speed;
    // Wraps to exactly the start: the rest of the frame is dropped.
    if (entry.loop && (time > entry.totalTime || time < 0.0f)) time = StartTime(entry);
    // The kit holds the last pose while a one-shot's time runs past its end.
    kit::SetAnimTime(model, attach, time);
}

float AnimController::CurrentTotalTime() const
{
    return current == -1 ? 0.0f : anims[current].totalTime;
}

bool AnimController::Finished() const
{
    if (current == -1) return false;
    const AnimEntry& entry = anims[current];
    return !entry.loop && (time > entry.totalTime || time < 0.0f);
}

void RequestAnimation(AnimController& animation, int& requested, int index)
{
    if (requested == index) return;
    requested = index;
    animation.Play(index);
}
