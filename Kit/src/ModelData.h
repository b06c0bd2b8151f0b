// A loaded model file: validated, in plain arrays, shared by every instance made from it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kit::model {

struct GpuPrimitive;   // GL buffers, made at the first draw (ModelRender.cpp)
struct GpuTexture;

// Triangle list; every index is below the vertex count.
struct Primitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;        // empty: flat shading from the triangle
    std::vector<glm::vec2> uvs;            // empty: (0, 0)
    std::vector<glm::uvec4> joints;        // indices into the skin's joint list; empty: rigid
    std::vector<glm::vec4> weights;        // normalised to a sum of 1
    std::vector<uint32_t> indices;
    int material = -1;                     // -1: the default white material
    std::shared_ptr<GpuPrimitive> gpu;
};

struct Mesh {
    std::vector<Primitive> primitives;
};

struct Node {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    int mesh = -1;
    int skin = -1;
    // Rest pose. A node given by a matrix keeps it unless an animation drives the node.
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool hasMatrix = false;
    glm::mat4 matrix{1.0f};
};

struct Skin {
    std::vector<int> joints;                // node indices
    std::vector<glm::mat4> inverseBind;     // one per joint
};

enum class Path { Translation, Rotation, Scale };

struct Channel {
    int node = 0;
    Path path = Path::Translation;
    bool step = false;                      // STEP, else linear (slerp for rotations)
    std::vector<float> times;               // seconds, non-decreasing, at least one
    std::vector<glm::vec4> values;          // one per time; xyz, or a quaternion xyzw
};

struct Animation {
    std::string name;
    float seconds = 0.0f;                   // the last key time over all channels
    std::vector<Channel> channels;
};

struct Material {
    glm::vec4 baseColor{1.0f};
    glm::vec3 emissive{0.0f};
    int image = -1;                         // index into images; -1: untextured
    bool alphaMask = false;
    float alphaCutoff = 0.5f;
    bool blend = false;
};

// Shared by every model loaded while it lives whose file holds the same PNG: decoded and
// uploaded once.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::shared_ptr<GpuTexture> gpu;
};

struct ModelData {
    std::vector<Node> nodes;
    std::vector<int> order;                 // parents before children
    std::vector<Mesh> meshes;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    std::vector<Material> materials;
    std::vector<std::shared_ptr<Image>> images;   // never null
};

// Parses and validates a GLB. Null for anything truncated, inconsistent or over the caps.
std::shared_ptr<ModelData> LoadModelData(const uint8_t* bytes, size_t size);
std::shared_ptr<ModelData> LoadModelFile(const char* path);

} // namespace kit::model
