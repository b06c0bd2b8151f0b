/*
 * Stores bones by index and converts them, with their clips, into glTF nodes, bind matrices and
 * animation channels. Joints are kept as absolute positions, and each export step applies the
 * model scale to them. A bone's index links everything: parents, poses, the node list and the
 * matrices share that order. AddNodes must run before Channels, which needs its node list.
 */
#include "Skeleton.h"

#include <set>

#include <glm/gtc/matrix_transform.hpp>

namespace assetgen {

glm::quat RotationFromDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so x turns before z, and z before y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.z, glm::vec3(0, 0, 1)) *
           glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

int Skeleton::Add(const std::string& name, int parent, glm::vec3 joint) {
    bones_.push_back({name, parent, joint});
    return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::Find(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<int> Skeleton::AddNodes(GltfBuilder& gltf, int parent, float modelScale) const {
    std::vector<int> nodes;
    for (const Bone& bone : bones_) {
        const glm::vec3 base = bone.parent < 0 ? glm::vec3(0.0f) : bones_[bone.parent].joint;
        // Reads the parent's node from the list being built, so a parent must be added to the
        // skeleton before its children.
        const int parentNode = bone.parent < 0 ? parent : nodes[bone.parent];
        // Nodes hold offsets from their parent: joints at heights 4 and 6 with scale 0.5 give the
        // child a translation of 1.
        nodes.push_back(gltf.AddNode(bone.name, parentNode, Translation((bone.joint - base) * modelScale)));
    }
    return nodes;
}

std::vector<glm::mat4> Skeleton::InverseBindMatrices(float modelScale) const {
    std::vector<glm::mat4> matrices;
    // Bones rest unrotated, so undoing the rest pose is just a shift by the negated joint.
    for (const Bone& bone : bones_) matrices.push_back(glm::translate(glm::mat4(1.0f), -bone.joint * modelScale));
    return matrices;
}

std::vector<AnimChannel> Skeleton::Channels(const Clip& clip, const std::vector<int>& nodes, float modelScale) const {
    std::set<int> moved;
    bool rootMoves = false;
    for (const Pose& pose : clip.poses) {
        for (const auto& [bone, degrees] : pose.degrees) moved.insert(bone);
        rootMoves = rootMoves || pose.rootOffset != glm::vec3(0.0f);
    }
    std::vector<AnimChannel> channels;
    for (int bone : moved) {
        std::vector<glm::quat> keys;
        for (const Pose& pose : clip.poses) {
            const auto found = pose.degrees.find(bone);
            // A pose that omits a moved bone still gets a key at zero rotation, keeping one key
            // per clip time.
            keys.push_back(RotationFromDegrees(found == pose.degrees.end() ? glm::vec3(0.0f) : found->second));
        }
        channels.push_back(RotationChannel(nodes[bone], clip.times, keys));
    }
    if (rootMoves) {
        std::vector<glm::vec3> keys;
        // An animated translation replaces the node's own, so the rest joint is added back in.
        // This takes bone 0 to be the root.
        for (const Pose& pose : clip.poses) keys.push_back((bones_[0].joint + pose.rootOffset) * modelScale);
        channels.push_back(TranslationChannel(nodes[0], clip.times, keys));
    }
    return channels;
}

} // namespace assetgen
