#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

AnimController::AnimController(int model) : model(model) {}

int AnimController::Register(const std::string& path, float speed, bool loop)
{
    AssetCache* cache = AssetCache::Get();
    const int source = cache ? cache->LoadAnimSource(path) : -1;
    if (source == -1) return -1;

    AnimEntry entry;
    entry.sourceModel = source;
    entry.animIndex = kit::GetAnimCount(source) - 1;
    entry.speed = speed;
    entry.loop = loop;
    // Attached once to check the frames match by name, then detached until played.
    attach = kit::AttachAnim(model, entry.animIndex, source, true);
    entry.totalTime = kit::GetAnimLength(source, entry.animIndex);
    kit::DetachAnim(model, attach);
    anims.push_back(entry);
    return static_cast<int>(anims.size()) - 1;
}

void AnimController::Play(int index)
{
    // A missing animation file shifts the indices its owner expects: ignore what is not there.
    if (index < 0 || index >= static_cast<int>(anims.size())) return;
    if (index != current) {
        if (current != -1) kit::DetachAnim(model, attach);
        current = index;
        attach = kit::AttachAnim(model, anims[index].animIndex, anims[index].sourceModel, true);
    }
    time = 0.0f;
    kit::SetAnimTime(model, attach, time);
}

void AnimController::Advance(float dt)
{
    if (current == -1) return;
    const AnimEntry& entry = anims[current];
    time += dt * entry.speed;
    // Wraps to exactly 0: the rest of the frame is dropped.
    if (entry.loop && time > entry.totalTime) time = 0.0f;
    // The kit holds the last pose while a one-shot's time runs past its end.
    kit::SetAnimTime(model, attach, time);
}

float AnimController::CurrentTotalTime() const
{
    return current == -1 ? 0.0f : anims[current].totalTime;
}

void RequestAnimation(AnimController& animation, int& requested, int index)
{
    if (requested == index) return;
    requested = index;
    animation.Play(index);
}
