// A thin writer of glTF 2.0 binary files (the game's .mv1 models): nodes, meshes, materials
// with embedded PNG textures, skins and animations. The output is byte-for-byte the same for
// the same calls, so the build stays reproducible.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tinygltf {
class Model;
}

namespace assetgen {

// Tightly packed 8-bit RGBA pixels, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// One triangle list. normals and uvs match positions in length; joints and weights are either
// empty or match it too (four influences per vertex).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<uint32_t> indices;
};

struct MaterialDesc {
    std::string name;
    glm::vec4 baseColor{1.0f};
    int texture = -1;  // from AddTexture, or -1
    glm::vec3 emissive{0.0f};
    bool doubleSided = false;
};

struct NodeTransform {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

inline NodeTransform Translation(glm::vec3 translation) {
    NodeTransform transform;
    transform.translation = translation;
    return transform;
}

enum class AnimPath { Translation, Rotation, Scale };

// One animated property of one node, sampled LINEAR at `times` (seconds). Translation and
// scale keys use xyz of `values`; rotation keys are quaternions stored as (x, y, z, w).
struct AnimChannel {
    int node = -1;
    AnimPath path = AnimPath::Rotation;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

// Helpers for building channels.
AnimChannel RotationChannel(int node, const std::vector<float>& times,
                            const std::vector<glm::quat>& keys);
AnimChannel TranslationChannel(int node, const std::vector<float>& times,
                               const std::vector<glm::vec3>& keys);

class GltfBuilder {
public:
    GltfBuilder();
    ~GltfBuilder();
    GltfBuilder(const GltfBuilder&) = delete;
    GltfBuilder& operator=(const GltfBuilder&) = delete;

    // A node under `parent` (-1: a root of the scene). Returns the node index.
    int AddNode(const std::string& name, int parent = -1, const NodeTransform& transform = {});
    // Encodes the pixels as PNG into the file. Returns the texture index, -1 on bad input.
    int AddTexture(const RgbaImage& image);
    int AddMaterial(const MaterialDesc& material);
    // Adds a triangle list to the node's mesh (created on first use). Empty data is skipped.
    void AddPrimitive(int node, const MeshData& mesh, int material);
    // A skin over `joints` (node indices) with one inverse bind matrix per joint.
    int AddSkin(const std::string& name, const std::vector<int>& joints,
                const std::vector<glm::mat4>& inverseBindMatrices);
    void SetNodeSkin(int node, int skin);
    int AddAnimation(const std::string& name, const std::vector<AnimChannel>& channels);

    int NodeCount() const;

    // Writes the GLB, creating missing folders. False when the file could not be written.
    bool WriteGlb(const std::string& path);

private:
    int AddAccessor(const void* data, size_t bytes, int componentType, int type, size_t count,
                    int target);
    int AddFloatAccessor(const float* data, size_t count, int type, int target);
    std::unique_ptr<tinygltf::Model> model_;
    std::vector<uint8_t> bin_;
};

} // namespace assetgen
