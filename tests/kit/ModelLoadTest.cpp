// Loading GLB models: what a good file gives, and -1 for every kind of broken or hostile file.
#include <functional>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "ModelInternal.h"
#include "kit/Handle.h"

namespace {

using namespace modeltest;

// The well-formed model that the good-file, truncation, BIN chunk and hostile tests start from.
// Its layout is fixed by the order of calls: node 0 is the root and node 1 the leaf, which carries
// mesh 0. Accessors 0 to 3, each on the view of the same number, hold positions, indices, key
// times and rotation keys. The hostile cases address these numbers directly, so a new or reordered
// call here changes what they spoil.
Gltf Door() {
    Gltf g;
    int root = g.Node("Door");
    int leaf = g.Node("Leaf", root, {0, 0, 8});
    g.Mesh(leaf, SquareXY(), kSquareIndices, g.Material({1, 1, 1, 1}, {0.5f, 0, 0}));
    g.Channel("Open", leaf, "rotation", {0, 1},
              {Quat(glm::quat(1, 0, 0, 0)), Quat(glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0)))});
    return g;
}

TEST(ModelLoad, GoodFileGivesItsMaterialsTrianglesAndAnimations) {
    int model = Load(Door());
    ASSERT_NE(model, -1);
    EXPECT_EQ(kit::GetMaterialCount(model), 1);
    EXPECT_EQ(kit::GetAnimCount(model), 1);
    std::vector<kit::Triangle> triangles;
    ASSERT_TRUE(kit::internal::GetModelTriangles(model, triangles));
    ASSERT_EQ(triangles.size(), 2u);
    // The square is centred on local z = 0 and the root has no offset, so all six triangle corners
    // land at z = 8 and so does their mean. A loader that ignored the node tree would give 0.
    EXPECT_FLOAT_EQ(Centroid(triangles).z, 8.0f);  // the leaf's node offset is applied
    EXPECT_EQ(kit::UnloadHandle(model), 0);
    // A handle dies with its first unload, so a second unload and a triangle query must both
    // report failure.
    EXPECT_EQ(kit::UnloadHandle(model), -1);
    EXPECT_FALSE(kit::internal::GetModelTriangles(model, triangles));
}

TEST(ModelLoad, PrimitivesWithoutIndicesAndWithByteIndicesLoad) {
    Gltf g;
    int n = g.Node("A");
    // An empty index list leaves the primitive without an index accessor, so its three vertices
    // are taken in order as one triangle.
    g.Mesh(n, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {});
    int n2 = g.Node("B");
    std::vector<uint8_t> bytes = {0, 1, 2};
    g.Mesh(n2, {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {});
    // Mesh can write only 16-bit indices, so the byte accessor is attached afterwards. It must be
    // done while B's mesh is still the last one. One triangle from each node gives the two
    // expected below.
    g.m.meshes.back().primitives[0].indices =
        g.Accessor(bytes.data(), 3, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_SCALAR, 3);
    int model = Load(g);
    std::vector<kit::Triangle> triangles;
    ASSERT_TRUE(kit::internal::GetModelTriangles(model, triangles));
    EXPECT_EQ(triangles.size(), 2u);
    kit::UnloadHandle(model);
}

TEST(ModelLoad, MissingOrForeignFilesGiveMinusOne) {
    // In turn: no such file, a null path, a directory, and a readable file too short to hold the
    // 12-byte GLB header.
    EXPECT_EQ(kit::LoadModel("../Assets/NoSuchModel.mv1"), -1);
    EXPECT_EQ(kit::LoadModel(nullptr), -1);
    EXPECT_EQ(kit::LoadModel("."), -1);
    TempFile text(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(kit::LoadModel(text.path()), -1);
}

TEST(ModelLoad, TruncatedFilesGiveMinusOne) {
    std::vector<uint8_t> bytes = Door().Glb();
    // The cuts fall at different stages of parsing: an empty file, one byte short of the 12-byte
    // header, the header and the JSON chunk's own 8-byte header with no JSON after it, halfway,
    // and a single byte missing at the end.
    for (size_t keep : {size_t(0), size_t(11), size_t(20), bytes.size() / 2, bytes.size() - 1}) {
        TempFile file(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(keep)));
        EXPECT_EQ(kit::LoadModel(file.path()), -1) << "kept " << keep << " bytes";
    }
}

// A BIN chunk whose declared length runs 8 bytes past the file: the chunk header is not
// counted by tinygltf's own check.
TEST(ModelLoad, BinChunkLongerThanTheFileGivesMinusOne) {
    std::vector<uint8_t> bytes = Door().Glb();
    uint32_t json = 0, bin = 0;
    std::memcpy(&json, &bytes[12], 4);
    // The JSON length sits at byte 12 and its text starts at byte 20, so the BIN chunk's length
    // field is at 20 + json. Only that field changes; the file keeps its size and the total length
    // in its header.
    std::memcpy(&bin, &bytes[20 + json], 4);
    bin += 8;
    std::memcpy(&bytes[20 + json], &bin, 4);
    TempFile file(bytes);
    EXPECT_EQ(kit::LoadModel(file.path()), -1);
}

TEST(ModelLoad, HostileContentGivesMinusOne) {
    const std::vector<std::pair<const char*, std::function<void(Gltf&)>>> cases = {
        {"accessor offset past its view", [](Gltf& g) { g.m.accessors[0].byteOffset = 4096; }},
        {"huge accessor count", [](Gltf& g) { g.m.accessors[0].count = size_t(1) << 30; }},
        {"view past its buffer", [](Gltf& g) { g.m.bufferViews[0].byteOffset = 1 << 20; }},
        {"view length past its buffer", [](Gltf& g) { g.m.bufferViews[0].byteLength = 1 << 20; }},
        {"accessor on a missing view", [](Gltf& g) { g.m.accessors[0].bufferView = 99; }},
        {"positions as bytes",
         [](Gltf& g) { g.m.accessors[0].componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE; }},
        {"positions as scalars", [](Gltf& g) { g.m.accessors[0].type = TINYGLTF_TYPE_SCALAR; }},
        {"index past the vertices",
         [](Gltf& g) {
             // The square has four vertices, so 3 is the last valid index and 4 the smallest bad
             // one. View 1 holds the indices, and the first of them is overwritten.
             uint16_t big = 4;
             std::memcpy(&g.m.buffers[0].data[g.m.bufferViews[1].byteOffset], &big, 2);
         }},
        {"node names a missing mesh", [](Gltf& g) { g.m.nodes[1].mesh = 7; }},
        {"node names a missing skin", [](Gltf& g) { g.m.nodes[1].skin = 0; }},
        {"child out of range", [](Gltf& g) { g.m.nodes[1].children = {9}; }},
        {"node is its own child", [](Gltf& g) { g.m.nodes[1].children = {1}; }},
        {"cycle of two nodes", [](Gltf& g) { g.m.nodes[1].children = {0}; }},
        {"child with two parents",
         [](Gltf& g) {
             // The new node gets index 2 and takes the leaf, which already hangs under node 0.
             g.Node("Other");
             g.m.nodes[2].children = {1};
         }},
        {"channel on a missing sampler", [](Gltf& g) { g.m.animations[0].channels[0].sampler = 3; }},
        {"channel on a missing node", [](Gltf& g) { g.m.animations[0].channels[0].target_node = 9; }},
        {"key times running backwards",
         [](Gltf& g) {
             // The times 0, 1 become 5, 1. The first key is found from sampler to accessor to
             // view, and the view's offset is enough because the fixture leaves the accessor's own
             // offset at zero.
             float late = 5.0f;
             auto& in = g.m.accessors[size_t(g.m.animations[0].samplers[0].input)];
             std::memcpy(&g.m.buffers[0].data[g.m.bufferViews[size_t(in.bufferView)].byteOffset], &late, 4);
         }},
        {"fewer keys than times",
         [](Gltf& g) { g.m.accessors[size_t(g.m.animations[0].samplers[0].output)].count = 1; }},
        {"skin joint out of range",
         [](Gltf& g) {
             tinygltf::Skin skin;
             // Joint 0 exists and 42 does not. No node uses this skin, so it has to be checked
             // even when nothing refers to it.
             skin.joints = {0, 42};
             g.m.skins.push_back(skin);
         }},
        {"image view past its buffer",
         [](Gltf& g) {
             tinygltf::BufferView view;
             view.buffer = 0;
             // The view starts inside the buffer, 4 bytes before its end, and runs 4092 bytes past
             // it, so checking the start alone would let it through.
             view.byteOffset = g.m.buffers[0].data.size() - 4;
             view.byteLength = 4096;
             g.m.bufferViews.push_back(view);
             tinygltf::Image image;
             image.bufferView = int(g.m.bufferViews.size()) - 1;
             image.mimeType = "image/png";
             g.m.images.push_back(image);
         }},
        {"external buffer file",
         [](Gltf& g) {
             tinygltf::Buffer outside;
             outside.uri = "/dev/zero";
             g.m.buffers.push_back(outside);
         }},
    };
    for (const auto& [name, spoil] : cases) {
        // Each case gets a fresh model, so a rejection comes from that one change and not from an
        // earlier one.
        Gltf g = Door();
        spoil(g);
        EXPECT_EQ(Load(g), -1) << name;
    }
    // A rejected load must also give back any handle it took on the way.
    EXPECT_EQ(kit::GetLiveHandleCount(), 0);
}

} // namespace
