// One model handle: shared loaded data plus this instance's placement, animations and colours.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "ModelData.h"

namespace kit::model {

// An animation of some model, attached to an instance: channel i drives node targets[i]
// (-1 when the instance has no matching node). Holds the source data alive by itself.
struct AttachedAnim {
    std::shared_ptr<ModelData> source;
    int animation = 0;
    std::vector<int> targets;
    float time = 0.0f;       // kit units (1/30 s), already clamped to the length
};

struct Instance {
    std::shared_ptr<ModelData> data;
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::mat3 rotation{1.0f};
    std::vector<glm::vec3> emissive;                 // one per material
    std::vector<std::optional<AttachedAnim>> anims;  // by attach index; empty slot = detached
    uint64_t stamp = 0;
};

// The live instance of a model handle, or null.
Instance* FindInstance(int handle);
// Marks a change of placement, pose or attachments.
void Touch(Instance& instance);
// Stores a placement value, marking a change only when it differs: the game places its
// models every frame, and collision skips rebuilds of models that did not really move.
template <typename T>
void SetIfChanged(Instance& instance, T& field, const T& value) {
    if (field == value) return;
    field = value;
    Touch(instance);
}
// Scale, then rotation, then translation.
glm::mat4 PlacementMatrix(const Instance& instance);

// Node matrices in model space (before placement) for the current pose.
void ComputeNodeMatrices(const Instance& instance, std::vector<glm::mat4>& out);
// Positions (and normals when asked) of a skinned primitive in model space.
void SkinPrimitive(const Skin& skin, const std::vector<glm::mat4>& nodes, const Primitive& prim,
                   std::vector<glm::vec3>& positions, std::vector<glm::vec3>* normals);
// Overrides the animated parts of each node's rest TRS; `driven[n]` marks nodes an animation
// moved (a matrix node then uses its TRS).
void ApplyAnimations(const Instance& instance, std::vector<glm::vec3>& translations,
                     std::vector<glm::quat>& rotations, std::vector<glm::vec3>& scales,
                     std::vector<bool>& driven);

} // namespace kit::model
