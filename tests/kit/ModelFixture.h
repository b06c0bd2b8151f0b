// Tiny glTF models built in code and written as GLB with tinygltf's own writer, so each test
// states the exact geometry, node tree and keys it checks.
#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unistd.h>

// The same switches as the kit's loader, whose compiled tinygltf the tests link against.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "kit/Collision.h"
#include "kit/Model.h"

namespace modeltest {

class Gltf {
public:
    Gltf() {
        m.asset.version = "2.0";
        m.buffers.resize(1);
        m.scenes.resize(1);
        m.defaultScene = 0;
    }

    // Raw bytes into the buffer as a new view and accessor.
    int Accessor(const void* data, size_t bytes, int componentType, int type, size_t count) {
        auto& bin = m.buffers[0].data;
        while (bin.size() % 4) bin.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bin.size();
        view.byteLength = bytes;
        bin.insert(bin.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
        m.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = int(m.bufferViews.size()) - 1;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        m.accessors.push_back(a);
        return int(m.accessors.size()) - 1;
    }
    template <typename V>
    int Floats(const std::vector<V>& values, int type) {
        return Accessor(values.data(), values.size() * sizeof(V), TINYGLTF_COMPONENT_TYPE_FLOAT,
                        type, values.size());
    }

    int Node(const std::string& name, int parent = -1, glm::vec3 translation = glm::vec3(0.0f)) {
        tinygltf::Node n;
        n.name = name;
        if (translation != glm::vec3(0.0f))
            n.translation = {translation.x, translation.y, translation.z};
        m.nodes.push_back(n);
        int index = int(m.nodes.size()) - 1;
        if (parent >= 0)
            m.nodes[size_t(parent)].children.push_back(index);
        else
            m.scenes[0].nodes.push_back(index);
        return index;
    }

    int Material(glm::vec4 base, glm::vec3 emissive = glm::vec3(0.0f)) {
        tinygltf::Material mat;
        mat.pbrMetallicRoughness.baseColorFactor = {base.r, base.g, base.b, base.a};
        mat.emissiveFactor = {emissive.r, emissive.g, emissive.b};
        m.materials.push_back(mat);
        return int(m.materials.size()) - 1;
    }

    // A mesh of triangles on `node`; normals optional; extra attributes by accessor index.
    int Mesh(int node, const std::vector<glm::vec3>& positions, const std::vector<uint16_t>& indices,
             int material = -1, const std::vector<glm::vec3>& normals = {}) {
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        p.material = material;
        p.attributes["POSITION"] = Floats(positions, TINYGLTF_TYPE_VEC3);
        if (!normals.empty()) p.attributes["NORMAL"] = Floats(normals, TINYGLTF_TYPE_VEC3);
        if (!indices.empty())
            p.indices = Accessor(indices.data(), indices.size() * 2,
                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                 indices.size());
        tinygltf::Mesh mesh;
        mesh.primitives.push_back(p);
        m.meshes.push_back(mesh);
        m.nodes[size_t(node)].mesh = int(m.meshes.size()) - 1;
        return int(m.meshes.size()) - 1;
    }

    // One LINEAR (or STEP) channel per call; all channels of one name form one animation.
    void Channel(const std::string& animation, int node, const char* path,
                 const std::vector<float>& times, const std::vector<glm::vec4>& values,
                 const char* interpolation = "LINEAR") {
        tinygltf::Animation* anim = nullptr;
        for (auto& a : m.animations)
            if (a.name == animation) anim = &a;
        if (!anim) {
            m.animations.emplace_back();
            anim = &m.animations.back();
            anim->name = animation;
        }
        bool rotation = std::strcmp(path, "rotation") == 0;
        std::vector<float> flat;
        for (const glm::vec4& v : values)
            for (int c = 0; c < (rotation ? 4 : 3); ++c) flat.push_back(v[c]);
        tinygltf::AnimationSampler s;
        s.input = Accessor(times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                           TINYGLTF_TYPE_SCALAR, times.size());
        s.output = Accessor(flat.data(), flat.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                            rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, values.size());
        s.interpolation = interpolation;
        anim->samplers.push_back(s);
        tinygltf::AnimationChannel c;
        c.sampler = int(anim->samplers.size()) - 1;
        c.target_node = node;
        c.target_path = path;
        anim->channels.push_back(c);
    }

    std::vector<uint8_t> Glb() const {
        tinygltf::TinyGLTF writer;
        std::ostringstream out;
        writer.WriteGltfSceneToStream(&m, out, false, true);
        std::string s = out.str();
        return std::vector<uint8_t>(s.begin(), s.end());
    }

    tinygltf::Model m;
};

// A file that removes itself; the kit loads models by path.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes) {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("tavok_model_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".mv1"))
                    .string();
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     std::streamsize(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

inline int Load(const Gltf& gltf) {
    TempFile file(gltf.Glb());
    return kit::LoadModel(file.path());
}

// A 10 x 10 square in the local X-Y plane at z = 0, wound to face local -Z.
inline std::vector<glm::vec3> SquareXY(float half = 5.0f) {
    return {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
}
inline const std::vector<uint16_t> kSquareIndices = {0, 1, 2, 0, 2, 3};

inline glm::vec3 G(kit::Vec3 v) { return {v.x, v.y, v.z}; }

// Mean of all triangle vertices of a model in its current pose.
inline glm::vec3 Centroid(const std::vector<kit::Triangle>& triangles) {
    glm::vec3 sum(0.0f);
    for (const auto& t : triangles)
        for (const auto& p : t.p) sum += G(p);
    return triangles.empty() ? sum : sum / float(triangles.size() * 3);
}

inline glm::vec4 Quat(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

// A skinned mesh over two joints: "Base" at the origin and "Arm" 10 above it. Vertex i
// follows Arm with weight armWeight[i] and Base with the rest. Animation "Reach" moves Arm
// 5 along +x in one second. A glowing mesh is drawn white by its emissive colour alone.
inline Gltf SkinnedArm(const std::vector<glm::vec3>& positions, const std::vector<uint16_t>& indices,
                       const std::vector<float>& armWeight, bool glowing = false) {
    Gltf g;
    int body = g.Node("Body");
    int base = g.Node("Base");
    int arm = g.Node("Arm", base, {0, 10, 0});
    g.Mesh(body, positions, indices, glowing ? g.Material({0, 0, 0, 1}, {1, 1, 1}) : -1);
    std::vector<uint8_t> joints;
    std::vector<glm::vec4> weights;
    for (float w : armWeight) {
        joints.insert(joints.end(), {0, 1, 0, 0});
        weights.push_back({1 - w, w, 0, 0});
    }
    auto& prim = g.m.meshes.back().primitives[0];
    prim.attributes["JOINTS_0"] = g.Accessor(joints.data(), joints.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                             TINYGLTF_TYPE_VEC4, armWeight.size());
    prim.attributes["WEIGHTS_0"] = g.Floats(weights, TINYGLTF_TYPE_VEC4);
    glm::mat4 armInverseBind(1.0f);
    armInverseBind[3] = glm::vec4(0, -10, 0, 1);
    std::vector<glm::mat4> inverseBind = {glm::mat4(1.0f), armInverseBind};
    tinygltf::Skin skin;
    skin.joints = {base, arm};
    skin.inverseBindMatrices = g.Floats(inverseBind, TINYGLTF_TYPE_MAT4);
    g.m.skins.push_back(skin);
    g.m.nodes[size_t(body)].skin = 0;
    g.Channel("Reach", arm, "translation", {0, 1}, {{0, 10, 0, 0}, {5, 10, 0, 0}});
    return g;
}

} // namespace modeltest
