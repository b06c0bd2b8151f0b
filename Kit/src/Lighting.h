// The lights as the model shaders receive them.
#pragma once
#include <glm/glm.hpp>

namespace kit::lighting {

constexpr int kMaxLights = 16;

enum LightType { kPoint = 0, kSpot = 1, kDirectional = 2 };

// Uniform arrays, one entry per enabled light (the default light first when it is on).
struct LightSet {
    int count = 0;
    glm::vec4 position[kMaxLights];   // xyz, w = LightType
    glm::vec3 direction[kMaxLights];  // unit; spot and directional lights
    glm::vec3 color[kMaxLights];
    glm::vec4 attenuation[kMaxLights];// a0, a1, a2, range
    glm::vec2 cone[kMaxLights];       // cos(inner), cos(outer)
    glm::vec3 ambient{0.0f};
};

void Gather(LightSet& out);

} // namespace kit::lighting
