/*
 * Collects a scene in a tinygltf model while packing vertices, indices, animation keys and PNGs
 * into one byte array, bin_, then writes both out as a GLB. The Add methods hand back indices that
 * later calls take, so a parent node comes before its children, a texture before its material and
 * a material before the primitives drawn with it. bin_ grows in AddAccessor alone, and the views
 * made there point at buffer 0, which does not exist until WriteGlb creates it. WriteGlb also
 * works out the scene's root nodes from the child lists.
 */
#include "Gltf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

// The builder only writes; images arrive as pixels and are encoded here, so tinygltf needs
// no image code of its own.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <stb_image_write.h>

namespace assetgen {

namespace {

constexpr int kArrayBuffer = TINYGLTF_TARGET_ARRAY_BUFFER;
constexpr int kElementBuffer = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;

// Numbers per element. AddFloatAccessor uses it both for the byte size and as the step from one
// element to the next, so two MAT4s count as 32 floats.
int ComponentsOf(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 1;
    }
}

void AppendBytes(std::vector<unsigned char>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// stb passes the encoded data to the callback with `png` as its context, so no temporary file is
// needed. The last argument is the row stride, width * 4 for packed RGBA. The result stays empty
// when encoding fails, which AddTexture tests for.
std::vector<unsigned char> EncodePng(const RgbaImage& image) {
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            AppendBytes(*static_cast<std::vector<unsigned char>*>(context), data, size_t(size));
        },
        &png, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    return png;
}

} // namespace

// glm's constructor takes w first while glTF stores it last, so the parts are copied by name: the
// identity quat(1, 0, 0, 0) becomes (0, 0, 0, 1). Lengths are not compared here; AddAnimation
// skips a channel whose times and values differ in count.
AnimChannel RotationChannel(int node, const std::vector<float>& times,
                            const std::vector<glm::quat>& keys) {
    AnimChannel channel{node, AnimPath::Rotation, times, {}};
    for (const glm::quat& q : keys) channel.values.emplace_back(q.x, q.y, q.z, q.w);
    return channel;
}

AnimChannel TranslationChannel(int node, const std::vector<float>& times,
                               const std::vector<glm::vec3>& keys) {
    AnimChannel channel{node, AnimPath::Translation, times, {}};
    // The fourth component is padding that AddAnimation leaves out for anything but a rotation.
    for (const glm::vec3& v : keys) channel.values.emplace_back(v, 0.0f);
    return channel;
}

GltfBuilder::GltfBuilder() : model_(std::make_unique<tinygltf::Model>()) {
    model_->asset.version = "2.0";
    model_->asset.generator = "Tavok assetgen";
}

// Defined here because the header only forward-declares tinygltf::Model, and unique_ptr needs the
// complete type to delete it.
GltfBuilder::~GltfBuilder() = default;

int GltfBuilder::AddNode(const std::string& name, int parent, const NodeTransform& transform) {
    tinygltf::Node node;
    node.name = name;
    // Parts equal to the identity are left out, since glTF assumes it for a missing translation,
    // rotation or scale.
    if (transform.translation != glm::vec3(0.0f)) {
        const glm::vec3& t = transform.translation;
        node.translation = {t.x, t.y, t.z};
    }
    const glm::quat& r = transform.rotation;
    if (r != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) node.rotation = {r.x, r.y, r.z, r.w};
    if (transform.scale != glm::vec3(1.0f)) {
        const glm::vec3& s = transform.scale;
        node.scale = {s.x, s.y, s.z};
    }
    const int index = int(model_->nodes.size());
    model_->nodes.push_back(std::move(node));
    // A parent must have been added earlier, which also rules out cycles. With any other value the
    // node lands in no child list, and WriteGlb makes it a root.
    if (parent >= 0 && parent < index) model_->nodes[size_t(parent)].children.push_back(index);
    return index;
}

int GltfBuilder::AddTexture(const RgbaImage& image) {
    // The pixel count must fit exactly, or the encoder could read past the end: a 64 x 32 image
    // needs 64 * 32 * 4 = 8192 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4)
        return -1;
    const std::vector<unsigned char> png = EncodePng(image);
    if (png.empty()) return -1;

    // One sampler, made with the first texture, serves them all, which is why each texture can
    // name sampler 0.
    if (model_->samplers.empty()) {
        tinygltf::Sampler sampler;
        sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
        sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
        model_->samplers.push_back(sampler);
    }
    tinygltf::Image gltfImage;
    gltfImage.mimeType = "image/png";
    // Component type -1 stops AddAccessor at the buffer view, so the type and count passed here go
    // unused.
    gltfImage.bufferView = AddAccessor(png.data(), png.size(), -1, -1, 0, -1);
    model_->images.push_back(std::move(gltfImage));

    tinygltf::Texture texture;
    texture.sampler = 0;
    texture.source = int(model_->images.size()) - 1;
    model_->textures.push_back(texture);
    return int(model_->textures.size()) - 1;
}

int GltfBuilder::AddMaterial(const MaterialDesc& desc) {
    tinygltf::Material material;
    material.name = desc.name;
    const glm::vec4& c = desc.baseColor;
    material.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
    // -1 is also tinygltf's mark for no texture, so an untextured material needs no special case.
    // With a texture, glTF multiplies its colour by baseColor.
    material.pbrMetallicRoughness.baseColorTexture.index = desc.texture;
    // glTF takes a missing metallic factor as 1, full metal, so it has to be set.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.9;
    material.emissiveFactor = {desc.emissive.r, desc.emissive.g, desc.emissive.b};
    material.doubleSided = desc.doubleSided;
    model_->materials.push_back(std::move(material));
    return int(model_->materials.size()) - 1;
}

// Appends raw bytes as a new buffer view; with a component type it also makes an accessor
// over them and returns that, otherwise it returns the view (for embedded images).
int GltfBuilder::AddAccessor(const void* data, size_t bytes, int componentType, int type,
                             size_t count, int target) {
    while (bin_.size() % 4 != 0) bin_.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding above and before the append: with 10 bytes in bin_, two zeros go in
    // and the view starts at 12. glTF wants accessor data aligned to its component size, and 4
    // suits floats, 32-bit indices and 16-bit joints alike.
    view.byteOffset = bin_.size();
    view.byteLength = bytes;
    // Vertex and index data name a target; images, animation keys and bind matrices pass -1 and
    // leave it unset.
    if (target >= 0) view.target = target;
    AppendBytes(bin_, data, bytes);
    model_->bufferViews.push_back(view);
    const int viewIndex = int(model_->bufferViews.size()) - 1;
    if (componentType < 0) return viewIndex;

    tinygltf::Accessor accessor;
    accessor.bufferView = viewIndex;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model_->accessors.push_back(std::move(accessor));
    return int(model_->accessors.size()) - 1;
}

// Float accessors carry their bounds: required for positions and animation times, and
// harmless elsewhere.
int GltfBuilder::AddFloatAccessor(const float* data, size_t count, int type, int target) {
    const int components = ComponentsOf(type);
    const int index = AddAccessor(data, count * size_t(components) * sizeof(float),
                                  TINYGLTF_COMPONENT_TYPE_FLOAT, type, count, target);
    // The bounds start inverted so that the first element replaces both. With no elements they
    // would stay inverted, hence the count test before they are stored.
    std::vector<double> lo(size_t(components), std::numeric_limits<double>::max());
    std::vector<double> hi(size_t(components), std::numeric_limits<double>::lowest());
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < components; ++c) {
            // Elements lie tightly packed, so component c of element i is at i * components + c:
            // the z of the third vec3 is float 2 * 3 + 2 = 8.
            const double v = data[i * size_t(components) + size_t(c)];
            lo[size_t(c)] = std::min(lo[size_t(c)], v);
            hi[size_t(c)] = std::max(hi[size_t(c)], v);
        }
    }
    if (count > 0) {
        model_->accessors[size_t(index)].minValues = lo;
        model_->accessors[size_t(index)].maxValues = hi;
    }
    return index;
}

void GltfBuilder::AddPrimitive(int node, const MeshData& mesh, int material) {
    // Without this test, taking the address of positions[0] below would be undefined for an empty
    // mesh.
    if (node < 0 || node >= NodeCount() || mesh.positions.empty() || mesh.indices.empty()) return;
    const size_t n = mesh.positions.size();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = material;
    primitive.attributes["POSITION"] =
        AddFloatAccessor(&mesh.positions[0].x, n, TINYGLTF_TYPE_VEC3, kArrayBuffer);
    // glTF needs the same count in all attributes of a primitive. Normals or uvs of another length
    // are therefore left out without an error, and the rest of the mesh is still written.
    if (mesh.normals.size() == n)
        primitive.attributes["NORMAL"] =
            AddFloatAccessor(&mesh.normals[0].x, n, TINYGLTF_TYPE_VEC3, kArrayBuffer);
    if (mesh.uvs.size() == n)
        primitive.attributes["TEXCOORD_0"] =
            AddFloatAccessor(&mesh.uvs[0].x, n, TINYGLTF_TYPE_VEC2, kArrayBuffer);
    // Joints and weights mean nothing apart, so they go in as a pair or not at all.
    if (mesh.joints.size() == n && mesh.weights.size() == n) {
        primitive.attributes["JOINTS_0"] =
            AddAccessor(mesh.joints.data(), n * sizeof(glm::u16vec4),
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, n, kArrayBuffer);
        primitive.attributes["WEIGHTS_0"] =
            AddFloatAccessor(&mesh.weights[0].x, n, TINYGLTF_TYPE_VEC4, kArrayBuffer);
    }
    primitive.indices = AddAccessor(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t),
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                    mesh.indices.size(), kElementBuffer);

    tinygltf::Node& target = model_->nodes[size_t(node)];
    // Later calls for the same node add to the same mesh, so a node with several materials takes
    // one call per material. `target` stays valid here because the meshes grow, not the nodes.
    if (target.mesh < 0) {
        tinygltf::Mesh gltfMesh;
        gltfMesh.name = target.name;
        model_->meshes.push_back(std::move(gltfMesh));
        target.mesh = int(model_->meshes.size()) - 1;
    }
    model_->meshes[size_t(target.mesh)].primitives.push_back(std::move(primitive));
}

int GltfBuilder::AddSkin(const std::string& name, const std::vector<int>& joints,
                         const std::vector<glm::mat4>& inverseBindMatrices) {
    // The matrices must follow the order of `joints`, because the values in JOINTS_0 are positions
    // in that list, not node indices.
    if (joints.empty() || joints.size() != inverseBindMatrices.size()) return -1;
    tinygltf::Skin skin;
    skin.name = name;
    skin.joints = joints;
    // The three subscripts pick the first matrix, its first column and its first number. glm and
    // glTF both store matrices column by column, so the memory is written as it lies.
    skin.inverseBindMatrices =
        AddFloatAccessor(&inverseBindMatrices[0][0][0], inverseBindMatrices.size(),
                         TINYGLTF_TYPE_MAT4, -1);
    model_->skins.push_back(std::move(skin));
    return int(model_->skins.size()) - 1;
}

void GltfBuilder::SetNodeSkin(int node, int skin) {
    // The skin index is stored unchecked. -1 means no skin, so the result of a refused AddSkin
    // leaves the node unskinned.
    if (node >= 0 && node < NodeCount()) model_->nodes[size_t(node)].skin = skin;
}

int GltfBuilder::AddAnimation(const std::string& name, const std::vector<AnimChannel>& channels) {
    tinygltf::Animation animation;
    animation.name = name;
    for (const AnimChannel& channel : channels) {
        if (channel.node < 0 || channel.times.empty() ||
            channel.times.size() != channel.values.size())
            continue;
        const bool rotation = channel.path == AnimPath::Rotation;
        // Repacks the vec4 keys to the width glTF expects for the path: two translation keys give
        // 6 floats, two rotation keys 8.
        std::vector<float> values;
        for (const glm::vec4& v : channel.values) {
            values.insert(values.end(), {v.x, v.y, v.z});
            if (rotation) values.push_back(v.w);
        }
        tinygltf::AnimationSampler sampler;
        sampler.input = AddFloatAccessor(channel.times.data(), channel.times.size(),
                                         TINYGLTF_TYPE_SCALAR, -1);
        // The count is in keys, not floats; AddFloatAccessor multiplies by the components itself.
        sampler.output = AddFloatAccessor(values.data(), channel.values.size(),
                                          rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, -1);
        sampler.interpolation = "LINEAR";
        animation.samplers.push_back(sampler);

        tinygltf::AnimationChannel target;
        // Points at the sampler just added. The channel's place in the input would not do, since
        // skipped channels get no sampler.
        target.sampler = int(animation.samplers.size()) - 1;
        target.target_node = channel.node;
        target.target_path = rotation                                  ? "rotation"
                             : channel.path == AnimPath::Translation ? "translation"
                                                                      : "scale";
        animation.channels.push_back(std::move(target));
    }
    model_->animations.push_back(std::move(animation));
    return int(model_->animations.size()) - 1;
}

int GltfBuilder::NodeCount() const { return int(model_->nodes.size()); }

bool GltfBuilder::WriteGlb(const std::string& path) {
    // The buffer and scene are added to a copy, so model_ stays as it was and the builder can take
    // more nodes and be written again.
    tinygltf::Model model = *model_;
    model.buffers.clear();
    if (!bin_.empty()) {
        // This becomes buffer 0, which the views refer to. It has no URI, as glTF asks of the
        // buffer held in a GLB's binary chunk.
        tinygltf::Buffer buffer;
        buffer.data = bin_;
        model.buffers.push_back(std::move(buffer));
    }
    // A root is a node in no child list: with node 1 under node 0 and node 2 free, the scene lists
    // 0 and 2.
    std::vector<bool> isChild(model.nodes.size(), false);
    for (const tinygltf::Node& node : model.nodes)
        for (int child : node.children) isChild[size_t(child)] = true;
    tinygltf::Scene scene;
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (!isChild[i]) scene.nodes.push_back(int(i));
    model.scenes = {scene};
    model.defaultScene = 0;

    std::ostringstream glb;
    tinygltf::TinyGLTF writer;
    // The flags ask for no pretty-printing and for binary output. Serialising to memory first
    // means that a failure here returns before an existing file is truncated.
    if (!writer.WriteGltfSceneToStream(&model, glb, false, true)) return false;

    std::error_code error;
    const std::filesystem::path target(path);
    // The error is not examined: if the folder cannot be made, opening the file fails and the
    // stream's state carries that to the result.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = glb.str();
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace assetgen
