// The model loader on arbitrary bytes, and everything a loaded model is then put through:
// every animation posed at its start, middle and end, skinning, and the world triangles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ModelData.h"
#include "ModelInstance.h"

using namespace kit::model;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::shared_ptr<ModelData> model = LoadModelData(data, size);
    if (!model) return 0;
    Instance instance;
    instance.data = model;
    instance.emissive.resize(model->materials.size());
    for (size_t a = 0; a < model->animations.size(); ++a) {
        AttachedAnim attached;
        attached.source = model;
        attached.animation = int(a);
        for (const Channel& ch : model->animations[a].channels) attached.targets.push_back(ch.node);
        instance.anims.emplace_back(std::move(attached));
    }
    std::vector<glm::mat4> nodes;
    std::vector<glm::vec3> positions, normals;
    for (float fraction : {0.0f, 0.5f, 1.0f}) {
        for (size_t a = 0; a < instance.anims.size(); ++a)
            instance.anims[a]->time = model->animations[a].seconds * 30.0f * fraction;
        ComputeNodeMatrices(instance, nodes);
        for (int n : model->order) {
            const Node& node = model->nodes[size_t(n)];
            if (node.mesh < 0 || node.skin < 0) continue;
            for (const Primitive& prim : model->meshes[size_t(node.mesh)].primitives)
                if (!prim.joints.empty())
                    SkinPrimitive(model->skins[size_t(node.skin)], nodes, prim, positions, &normals);
        }
    }
    return 0;
}
