// Animations: attaching one model's animation to another by node name, and sampling it.
#include <algorithm>

#include "ModelInstance.h"
#include "kit/Model.h"

namespace kit::model {
namespace {

// Animation time is counted in 1/30 s, glTF key times in seconds.
constexpr float kUnitsPerSecond = 30.0f;

// The negative test comes before the cast to size_t, which would turn -1 into a huge index. Null
// stands for no such animation, so callers can pass on an index straight from the game.
const Animation* FindAnimation(const ModelData& data, int index) {
    if (index < 0 || size_t(index) >= data.animations.size()) return nullptr;
    return &data.animations[size_t(index)];
}

// An empty name matches nothing, so unnamed nodes are not paired with one another by accident.
// Where several nodes share a name, the first in node order wins.
int FindNodeByName(const ModelData& data, const std::string& name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < data.nodes.size(); ++i)
        if (data.nodes[i].name == name) return int(i);
    return -1;
}

// Accepts a null instance, so the result of FindInstance can be passed in unchecked. A detached
// slot stays in the list but is empty, so an index within range can still be invalid.
AttachedAnim* FindAttached(Instance* m, int attachIndex) {
    if (!m || attachIndex < 0 || size_t(attachIndex) >= m->anims.size() || !m->anims[size_t(attachIndex)])
        return nullptr;
    return &*m->anims[size_t(attachIndex)];
}

// Needs at least one key, with times in ascending order. Times outside the keys hold the first or
// last value.
glm::vec4 Sample(const Channel& ch, float seconds) {
    const std::vector<float>& t = ch.times;
    // Asked so that a NaN time takes the first key instead of searching past the last.
    if (!(seconds > t.front())) return ch.values.front();
    if (!(seconds < t.back())) return ch.values.back();
    // The two tests above leave a time between the first and last key, so `hi` is at least 1 and
    // never past the end. With keys at 0, 0.5 and 1 s, a time of 0.6 gives hi = 2, lo = 1 and f =
    // 0.2.
    size_t hi = size_t(std::upper_bound(t.begin(), t.end(), seconds) - t.begin());
    size_t lo = hi - 1;
    if (ch.step) return ch.values[lo];
    float span = t[hi] - t[lo];
    float f = span > 0.0f ? (seconds - t[lo]) / span : 0.0f;
    const glm::vec4& a = ch.values[lo];
    const glm::vec4& b = ch.values[hi];
    if (ch.path != Path::Rotation) return glm::mix(a, b, f);
    // Keys hold x, y, z, w, but the quaternion constructor takes w first.
    glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
    // q and -q are the same rotation. Negating one when the dot product is negative makes the
    // blend take the shorter way round.
    glm::quat q = glm::slerp(qa, glm::dot(qa, qb) < 0.0f ? -qb : qb, f);
    return {q.x, q.y, q.z, q.w};
}

} // namespace

// Overwrites only the nodes that a channel drives and flags them in `driven`; the rest keep the
// caller's values. The vectors must have an entry for each node of the instance's model. Slots are
// applied in list order without blending, so the later one wins where two drive the same part of a
// node.
void ApplyAnimations(const Instance& m, std::vector<glm::vec3>& translations,
                     std::vector<glm::quat>& rotations, std::vector<glm::vec3>& scales,
                     std::vector<bool>& driven) {
    for (const auto& slot : m.anims) {
        if (!slot) continue;
        const Animation& anim = slot->source->animations[size_t(slot->animation)];
        float seconds = slot->time / kUnitsPerSecond;
        for (size_t c = 0; c < anim.channels.size(); ++c) {
            // `targets` runs parallel to the channels; -1 marks a channel whose node has no
            // counterpart in this model.
            int node = slot->targets[c];
            if (node < 0) continue;
            const Channel& ch = anim.channels[c];
            glm::vec4 v = Sample(ch, seconds);
            size_t n = size_t(node);
            switch (ch.path) {
            case Path::Translation: translations[n] = glm::vec3(v); break;
            case Path::Scale: scales[n] = glm::vec3(v); break;
            case Path::Rotation: {
                glm::quat q(v.w, v.x, v.y, v.z);
                // Brings the rotation to unit length. One too short to divide by becomes the
                // identity instead of NaN or infinity.
                float len = glm::length(q);
                rotations[n] = len > 1e-12f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
                break;
            }
            }
            driven[n] = true;
        }
    }
}

} // namespace kit::model

namespace kit {

using model::FindInstance;
using model::Instance;

int GetAnimCount(int handle) {
    const Instance* m = FindInstance(handle);
    return m ? int(m->data->animations.size()) : -1;
}

// Converts seconds to animation units: a 2 s animation has length 60.
float GetAnimLength(int handle, int animIndex) {
    const Instance* m = FindInstance(handle);
    const model::Animation* anim = m ? model::FindAnimation(*m->data, animIndex) : nullptr;
    return anim ? anim->seconds * model::kUnitsPerSecond : -1.0f;
}

// Nodes are matched once, here, so that sampling needs no name lookups. The slot refers to the
// source's model data, not to its instance, so the source's own pose has no influence.
int AttachAnim(int target, int animIndex, int source, bool matchByName) {
    Instance* to = FindInstance(target);
    const Instance* from = FindInstance(source);
    if (!to || !from) return -1;
    const model::Animation* anim = model::FindAnimation(*from->data, animIndex);
    if (!anim) return -1;
    model::AttachedAnim attached;
    attached.source = from->data;
    attached.animation = animIndex;
    for (const model::Channel& ch : anim->channels) {
        int node = -1;
        if (matchByName)
            node = model::FindNodeByName(*to->data, from->data->nodes[size_t(ch.node)].name);
        else if (size_t(ch.node) < to->data->nodes.size())
            node = ch.node;
        // Pushed even when it is -1, because ApplyAnimations looks up targets by channel number.
        attached.targets.push_back(node);
    }
    // Reuse the first free slot so that attach/detach cycles do not grow the list.
    auto free = std::find_if(to->anims.begin(), to->anims.end(), [](const auto& s) { return !s; });
    // Worked out before push_back, which may invalidate the iterator.
    size_t index = size_t(free - to->anims.begin());
    if (free == to->anims.end())
        to->anims.push_back(std::move(attached));
    else
        *free = std::move(attached);
    model::Touch(*to);
    return int(index);
}

// Empties the slot without erasing it, so the other attach indices stay valid. AttachAnim may hand
// the freed index out again.
int DetachAnim(int target, int attachIndex) {
    Instance* m = FindInstance(target);
    if (!model::FindAttached(m, attachIndex)) return -1;
    m->anims[size_t(attachIndex)].reset();
    model::Touch(*m);
    return 0;
}

int SetAnimTime(int target, int attachIndex, float time) {
    Instance* m = FindInstance(target);
    model::AttachedAnim* a = model::FindAttached(m, attachIndex);
    if (!a) return -1;
    float length = a->source->animations[size_t(a->animation)].seconds * model::kUnitsPerSecond;
    // With a length of 60, a time of 75 becomes 60: nothing wraps, so a looping caller must wrap
    // the time itself. NaN passes through clamp unchanged and is caught by the next line.
    float clamped = std::clamp(time, 0.0f, length);
    if (!(clamped == clamped)) clamped = 0.0f;  // NaN
    if (clamped != a->time) {
        a->time = clamped;
        model::Touch(*m);
    }
    return 0;
}

// Gives the clamped time, which may differ from the one passed to SetAnimTime.
float GetAnimTime(int target, int attachIndex) {
    model::AttachedAnim* a = model::FindAttached(FindInstance(target), attachIndex);
    return a ? a->time : -1.0f;
}

} // namespace kit

