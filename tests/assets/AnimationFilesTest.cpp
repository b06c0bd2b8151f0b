// Animation files carry the node tree of the model they animate, so the game can attach them
// by name, and they last as long as the scenes expect.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GlbJson.h"
#include "kit/Handle.h"
#include "kit/Model.h"

namespace {

using tavoktest::GlbNodeNames;
using tavoktest::ReadGlbJson;

struct AnimationFile {
    const char* model;
    const char* animation;
    float seconds;  // how long its last animation plays
};

TEST(AnimationFiles, CarryTheModelsNodeTreeAndAnimateItsNodesByName) {
    const AnimationFile files[] = {
        {"Door/Door.mv1", "Door/DoorOpen.mv1", 1.0f},
        {"Door/Door.mv1", "Door/DoorClose.mv1", 1.0f},
        {"Chair/Chair.mv1", "Chair/Chair.mv1", 2.0f},
        {"Chair/Chair.mv1", "Chair/ChairMove.mv1", 1.5f},
    };
    for (const AnimationFile& f : files) {
        SCOPED_TRACE(f.animation);
        const std::string root = "../Assets/Map/";
        const nlohmann::json model = ReadGlbJson(root + f.model);
        const nlohmann::json animation = ReadGlbJson(root + f.animation);
        ASSERT_TRUE(model.is_object() && animation.is_object());
        const std::vector<std::string> names = GlbNodeNames(model);
        EXPECT_EQ(GlbNodeNames(animation), names);

        ASSERT_TRUE(animation.contains("animations") && !animation["animations"].empty());
        const auto& last = animation["animations"].back();
        ASSERT_FALSE(last.value("channels", nlohmann::json::array()).empty());
        const std::set<std::string> known(names.begin(), names.end());
        const std::vector<std::string> own = GlbNodeNames(animation);
        for (const auto& channel : last["channels"]) {
            const size_t node = channel["target"].value("node", size_t(-1));
            ASSERT_LT(node, own.size());
            EXPECT_TRUE(known.count(own[node])) << own[node] << " is not a node of " << f.model;
        }

        // Through the kit: attached by name, and as long as intended at 30 units a second.
        const int target = kit::LoadModel((root + f.model).c_str());
        const int source = kit::LoadModel((root + f.animation).c_str());
        const int index = kit::GetAnimCount(source) - 1;
        EXPECT_NE(kit::AttachAnim(target, index, source, true), -1);
        EXPECT_NEAR(kit::GetAnimLength(source, index), f.seconds * 30.0f, 0.5f);
        kit::UnloadHandle(target);
        kit::UnloadHandle(source);
    }
}

} // namespace
