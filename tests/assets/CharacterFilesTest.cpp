// The ghost's and the man's files: a skinned model of moderate size and the right height, and
// animation files that carry the same node tree, so the game attaches them by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GlbJson.h"
#include "kit/Collision.h"
#include "kit/Handle.h"
#include "kit/Model.h"

namespace {

using tavoktest::GlbNodeNames;
using tavoktest::ReadGlbJson;

struct Character {
    const char* model;
    float minHeight, maxHeight;   // world units, drawn at a scale of 0.02
    std::vector<std::pair<const char*, float>> animations;   // file, seconds
};

const Character kCharacters[] = {
    // The ghost's face is about 18 units up: the top of the head a little above.
    {"Ghost/GhostModel.mv1", 18.8f, 20.5f,
     {{"Ghost/GhostIdle.mv1", 3.0f}, {"Ghost/GhostWalk.mv1", 2.4f}, {"Ghost/GhostSad.mv1", 2.0f},
      {"Ghost/GhostMove.mv1", 2.0f}}},
    {"Man/ManModel.mv1", 18.0f, 19.5f, {{"Man/ManCrying.mv1", 3.0f}, {"Man/ManDying.mv1", 2.1f}}},
};

const std::string kRoot = "../Assets/Chara/";

TEST(CharacterFiles, ModelsAreSkinnedModerateAndOfTheirHeight) {
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.model);
        const nlohmann::json gltf = ReadGlbJson(kRoot + c.model);
        ASSERT_TRUE(gltf.is_object());
        ASSERT_EQ(gltf.value("skins", nlohmann::json::array()).size(), 1u);
        size_t triangles = 0;
        float low = 1e9f, high = -1e9f;
        for (const auto& mesh : gltf["meshes"])
            for (const auto& primitive : mesh["primitives"]) {
                triangles += gltf["accessors"][primitive["indices"].get<size_t>()]["count"].get<size_t>() / 3;
                const auto& position = gltf["accessors"][primitive["attributes"]["POSITION"].get<size_t>()];
                low = std::min(low, position["min"][1].get<float>());
                high = std::max(high, position["max"][1].get<float>());
                EXPECT_TRUE(primitive["attributes"].contains("JOINTS_0") && primitive["attributes"].contains("WEIGHTS_0"));
            }
        EXPECT_GT(triangles, 2000u);
        EXPECT_LE(triangles, 15000u);
        EXPECT_NEAR(low * 0.02f, 0.0f, 0.5f);   // standing on the floor
        EXPECT_GE(high * 0.02f, c.minHeight);
        EXPECT_LE(high * 0.02f, c.maxHeight);
    }
}

TEST(CharacterFiles, CharactersFaceTheirLocalMinusZ) {
    // The game turns characters so their local -z points where they go: the toes must point
    // that way, or the ghost walks backwards.
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.model);
        const int model = kit::LoadModel((kRoot + c.model).c_str());
        ASSERT_NE(model, -1);
        ASSERT_EQ(kit::BuildCollision(model, 4, 4, 4), 0);
        float front = 0, back = 0;
        kit::SphereHits all;
        kit::QuerySphere(model, {0, 0, 0}, 1e7f, &all);
        for (const kit::Triangle& t : all.triangles)
            for (const kit::Vec3& p : t.p) {
                if (p.y * 0.02f > 1.0f) continue;   // the feet only
                front = std::min(front, p.z * 0.02f);
                back = std::max(back, p.z * 0.02f);
            }
        EXPECT_LT(front, -0.8f);
        EXPECT_GT(-front, 2 * back);
        kit::UnloadHandle(model);
    }
}

TEST(CharacterFiles, AnimationsCarryTheModelsNodeTreeAndAttachByName) {
    for (const Character& c : kCharacters) {
        const nlohmann::json model = ReadGlbJson(kRoot + c.model);
        ASSERT_TRUE(model.is_object()) << c.model;
        const std::vector<std::string> names = GlbNodeNames(model);
        const std::set<std::string> joints = [&] {
            std::set<std::string> out;
            for (const auto& joint : model["skins"][0]["joints"]) out.insert(names[joint.get<size_t>()]);
            return out;
        }();
        const int target = kit::LoadModel((kRoot + c.model).c_str());
        EXPECT_NE(target, -1) << c.model;
        for (const auto& [file, seconds] : c.animations) {
            SCOPED_TRACE(file);
            const nlohmann::json animation = ReadGlbJson(kRoot + file);
            ASSERT_TRUE(animation.is_object());
            EXPECT_EQ(GlbNodeNames(animation), names);
            ASSERT_FALSE(animation.value("animations", nlohmann::json::array()).empty());
            const std::vector<std::string> own = GlbNodeNames(animation);
            for (const auto& channel : animation["animations"].back()["channels"]) {
                const size_t node = channel["target"]["node"].get<size_t>();
                ASSERT_LT(node, own.size());
                EXPECT_TRUE(joints.count(own[node])) << own[node] << " moves but is no bone of the model";
            }

            // Through the kit, at 30 time units a second.
            const int source = kit::LoadModel((kRoot + file).c_str());
            const int last = kit::GetAnimCount(source) - 1;
            EXPECT_NE(kit::AttachAnim(target, last, source, true), -1);
            EXPECT_NEAR(kit::GetAnimLength(source, last), seconds * 30.0f, 0.5f);
            kit::UnloadHandle(source);
        }
        kit::UnloadHandle(target);
    }
}

} // namespace
