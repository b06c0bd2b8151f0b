// A character's named bone tree, its rest pose, and keyframed clips turned into glTF nodes,
// a skin and animation channels. Bones rest unrotated, so a clip's angles read directly as
// "swing forward" (about x) and "swing sideways" (about z) in the character's own frame.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Gltf.h"

namespace assetgen {

struct Bone {
    std::string name;
    int parent = -1;
    glm::vec3 joint{0.0f};   // rest position of the joint, in character units
};

// One pose of a clip: per-bone rotations in degrees (x, then z, then y, in the bone's frame)
// and an offset of the root bone.
struct Pose {
    std::map<int, glm::vec3> degrees;
    glm::vec3 rootOffset{0.0f};
};

struct Clip {
    std::string name;
    std::vector<float> times;   // seconds
    std::vector<Pose> poses;    // one per time
};

class Skeleton {
public:
    int Add(const std::string& name, int parent, glm::vec3 joint);
    int Find(const std::string& name) const;   // -1 when absent
    const std::vector<Bone>& Bones() const { return bones_; }

    // Adds one node per bone under `parent`, translations scaled to model units. Returns the
    // node index of every bone.
    std::vector<int> AddNodes(GltfBuilder& gltf, int parent, float modelScale) const;
    std::vector<glm::mat4> InverseBindMatrices(float modelScale) const;
    // Rotation channels for every bone the clip moves, and a translation channel for the root.
    std::vector<AnimChannel> Channels(const Clip& clip, const std::vector<int>& nodes, float modelScale) const;

private:
    std::vector<Bone> bones_;
};

glm::quat RotationFromDegrees(glm::vec3 degrees);

} // namespace assetgen
