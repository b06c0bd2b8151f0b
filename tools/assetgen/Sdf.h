// Signed-distance modelling of organic shapes: ellipsoids, tapered capsules and boxes joined
// with smooth unions. Every part remembers its material and the bone it belongs to, so the
// extracted surface can be coloured and skinned from the parts nearest to it.
#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

struct SdfPart {
    enum class Kind { Ellipsoid, Capsule, Box };
    Kind kind = Kind::Ellipsoid;
    glm::vec3 a{0.0f};       // centre (ellipsoid, box) or first end (capsule)
    glm::vec3 b{0.0f};       // second end (capsule)
    glm::vec3 size{1.0f};    // radii (ellipsoid), half extents (box); capsule: x at a, y at b
    float blend = 0.0f;      // smooth-union (or smooth-subtraction) radius
    bool subtract = false;   // carves instead of adds
    int material = 0;
    int bone = 0;
    // Optional reshaping of the part's distance at p (a ragged hem, a shell of hair).
    std::function<float(glm::vec3 p, float distance)> reshape;

    float Distance(glm::vec3 p) const;
};

SdfPart Ellipsoid(glm::vec3 center, glm::vec3 radii, int material, int bone, float blend);
SdfPart Capsule(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int material, int bone, float blend);
SdfPart Box(glm::vec3 center, glm::vec3 halfExtents, int material, int bone, float blend);

class SdfModel {
public:
    SdfPart& Add(SdfPart part);
    float Distance(glm::vec3 p) const;
    glm::vec3 Normal(glm::vec3 p) const;
    // The additive part whose own surface is nearest to p (for colour).
    const SdfPart& NearestPart(glm::vec3 p) const;
    // Bone influences at p: parts within `reach` of the nearest one share the vertex,
    // falling off with their extra distance. Up to four bones, weights summing to 1.
    void BoneWeights(glm::vec3 p, float reach, int bones[4], float weights[4]) const;

private:
    std::vector<SdfPart> parts_;
};

} // namespace assetgen
