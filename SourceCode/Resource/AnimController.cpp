/*
 * Keeps animations in a map by slot and drives one attachment on the model. Register measures a
 * file's animation and stores it, Play swaps the attachment and resets the time, and Advance moves
 * that time and hands it to the kit. Slots are registered before they are played, since Play
 * ignores an unknown one.
 */
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "kit/Model.h"

AnimController::AnimController(int model) : model(model) {}

int AnimController::Register(int slot, const std::string& path, float speed, bool loop)
{
    AssetCache* cache = AssetCache::Get();
    const int source = cache ? cache->LoadAnimSource(path) : -1;

    AnimEntry& loaded = anims[slot];
    // A slot registered again starts blank, so a failed load leaves no source or length from the
    // earlier file.
    loaded = AnimEntry{};
    loaded.speed = speed;
    loaded.loop = loop;
    if (source == -1) return -1;

    loaded.sourceModel = source;
    loaded.animIndex = kit::GetAnimCount(source) - 1;
    // Attached once to check the frames match by name, then detached until played.
    attach = kit::AttachAnim(model, loaded.animIndex, source, true);
    loaded.totalTime = kit::GetAnimLength(source, loaded.animIndex);
    kit::DetachAnim(model, attach);
    return slot;
}

float AnimController::StartTime(const AnimEntry& entry) const
{
    return entry.speed < 0.0f ? entry.totalTime : 0.0f;
}

void AnimController::Play(int slot)
{
    const auto found = anims.find(slot);
    if (found == anims.end()) return;
    const AnimEntry& entry = found->second;
    if (slot != current) {
        // Detach comes first, while `attach` still holds the old animation's index; replaying the
        // current slot skips this and only rewinds.
        if (current != -1) kit::DetachAnim(model, attach);
        current = slot;
        attach = kit::AttachAnim(model, entry.animIndex, entry.sourceModel, true);
    }
    time = StartTime(entry);
    kit::SetAnimTime(model, attach, time);
}

void AnimController::Advance(float dt)
{
    if (current == -1) return;
    const AnimEntry& entry = anims.at(current);
    time += dt * entry.speed;
    // Wraps to exactly the start: the rest of the frame is dropped.
    if (entry.loop && (time > entry.totalTime || time < 0.0f)) time = StartTime(entry);
    // The kit holds the last pose while a one-shot's time runs past its end.
    kit::SetAnimTime(model, attach, time);
}

float AnimController::CurrentTotalTime() const
{
    return current == -1 ? 0.0f : anims.at(current).totalTime;
}

bool AnimController::Finished() const
{
    if (current == -1) return false;
    const AnimEntry& entry = anims.at(current);
    // The comparison is strict: a one-shot of length 40 is unfinished at exactly 40, and a
    // backward one finishes below 0.
    return !entry.loop && (time > entry.totalTime || time < 0.0f);
}

void RequestAnimation(AnimController& animation, int& requested, int slot)
{
    // A one-shot that has ended is not replayed either, until `requested` changes.
    if (requested == slot) return;
    requested = slot;
    animation.Play(slot);
}
