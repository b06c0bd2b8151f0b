// The current pose: node matrices from rest pose and animations, and CPU skinning.
#include <glm/gtc/matrix_transform.hpp>

#include "ModelInstance.h"

namespace kit::model {

// Rest values fill the arrays before ApplyAnimations runs, so whatever it leaves alone keeps the
// rest pose. The result holds one matrix per node, indexed like data.nodes.
void ComputeNodeMatrices(const Instance& m, std::vector<glm::mat4>& out) {
    const ModelData& data = *m.data;
    size_t count = data.nodes.size();
    std::vector<glm::vec3> translations(count), scales(count);
    std::vector<glm::quat> rotations(count);
    std::vector<bool> driven(count, false);
    for (size_t i = 0; i < count; ++i) {
        translations[i] = data.nodes[i].translation;
        rotations[i] = data.nodes[i].rotation;
        scales[i] = data.nodes[i].scale;
    }
    ApplyAnimations(m, translations, rotations, scales, driven);

    out.assign(count, glm::mat4(1.0f));
    // The order must list a parent before its children: out[parent] is read as already finished,
    // and until then it is only the identity.
    for (int index : data.order) {
        size_t n = size_t(index);
        const Node& node = data.nodes[n];
        glm::mat4 local;
        // A node given as a matrix keeps it until an animation drives the node; from then on its
        // translation, rotation and scale replace the matrix.
        if (node.hasMatrix && !driven[n]) {
            local = node.matrix;
        } else {
            // Scale applies first, then rotation, then translation: unrotated, x = 1 with scale 2
            // and translation 5 lands at 7.
            local = glm::translate(glm::mat4(1.0f), translations[n]) * glm::mat4_cast(rotations[n]) *
                    glm::scale(glm::mat4(1.0f), scales[n]);
        }
        out[n] = node.parent >= 0 ? out[size_t(node.parent)] * local : local;
    }
}

// `nodes` must come from the skin's own model, since its joint numbers index it unchecked.
void SkinPrimitive(const Skin& skin, const std::vector<glm::mat4>& nodes, const Primitive& prim,
                   std::vector<glm::vec3>& positions, std::vector<glm::vec3>* normals) {
    // Inverse bind takes a vertex into the joint's space; the node matrix then carries it to the
    // current pose.
    std::vector<glm::mat4> joints(skin.joints.size());
    for (size_t j = 0; j < joints.size(); ++j)
        joints[j] = nodes[size_t(skin.joints[j])] * skin.inverseBind[j];

    size_t count = prim.positions.size();
    positions.resize(count);
    bool withNormals = normals && !prim.normals.empty();
    if (withNormals) normals->resize(count);
    for (size_t v = 0; v < count; ++v) {
        glm::mat4 blend(0.0f);
        float used = 0.0f;
        for (int k = 0; k < 4; ++k) {
            uint32_t j = prim.joints[v][k];
            float w = prim.weights[v][k];
            // Joint numbers are checked here: one mesh may be shared by nodes of different skins.
            if (w <= 0.0f || j >= joints.size()) continue;
            blend += joints[j] * w;
            used += w;
        }
        // Without a usable joint the zero matrix would collapse the vertex to the origin; identity
        // leaves it where the mesh has it.
        if (used <= 0.0f) blend = glm::mat4(1.0f);
        positions[v] = glm::vec3(blend * glm::vec4(prim.positions[v], 1.0f));
        if (withNormals) (*normals)[v] = glm::mat3(blend) * prim.normals[v];
    }
}

} // namespace kit::model
