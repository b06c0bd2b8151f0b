// Model handles: loading, duplicates, placement, material colours and the collision view.
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "Handles.h"
#include "Kit3D.h"
#include "ModelInstance.h"
#include "ModelInternal.h"
#include "ModelRender.h"
#include "kit/Model.h"

namespace kit::model {
namespace {

std::unordered_map<int, Instance>& Instances() {
    static std::unordered_map<int, Instance> instances;
    return instances;
}

// Shared by all instances and not reset by ShutdownModels, so a stamp is not reused by a model
// loaded later.
uint64_t lastStamp = 0;

// Touch runs before the instance is stored, so a new model already has a stamp above 0, distinct
// from the 0 that GetModelStateStamp returns for an unknown handle.
int AddInstance(Instance instance) {
    int handle = handles::New(handles::Kind::Model);
    Touch(instance);
    Instances().emplace(handle, std::move(instance));
    return handle;
}

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }

} // namespace

// The pointer survives the loading of other models, since an unordered_map keeps its elements in
// place when it rehashes; it ends with the release of this one.
Instance* FindInstance(int handle) {
    if (handles::KindOf(handle) != handles::Kind::Model) return nullptr;
    auto it = Instances().find(handle);
    return it == Instances().end() ? nullptr : &it->second;
}

void Touch(Instance& instance) { instance.stamp = ++lastStamp; }

// Scaling the columns of the rotation equals rotation times scale, so the scale acts along the
// model's own axes: a scale of (2, 1, 1) doubles column 0 only, stretching the model along its X
// before it is turned.
glm::mat4 PlacementMatrix(const Instance& m) {
    glm::mat4 out(m.rotation);
    for (int c = 0; c < 3; ++c) out[c] *= m.scale[c];
    out[3] = glm::vec4(m.position, 1.0f);
    return out;
}

} // namespace kit::model

namespace kit {

using model::FindInstance;
using model::Instance;

// The emissive colours are copied out of the shared data so that SetMaterialColor affects this
// handle alone. They are read before data is moved into the instance.
int LoadModel(const char* path) {
    auto data = model::LoadModelFile(path);
    if (!data) return -1;
    Instance instance;
    instance.emissive.reserve(data->materials.size());
    for (const model::Material& m : data->materials) instance.emissive.push_back(m.emissive);
    instance.data = std::move(data);
    return model::AddInstance(std::move(instance));
}

// Shares the loaded data but copies nothing else from the source: the new model has default
// placement, the file's own emissive colours and no attached animations.
int LoadModelInstance(int handle) {
    const Instance* source = FindInstance(handle);
    if (!source) return -1;
    Instance copy;
    copy.data = source->data;
    copy.emissive.reserve(copy.data->materials.size());
    for (const model::Material& m : copy.data->materials) copy.emissive.push_back(m.emissive);
    return model::AddInstance(std::move(copy));
}

// Setting the position it already has leaves the stamp unchanged, through SetIfChanged.
int SetModelPosition(int handle, Vec3 position) {
    Instance* m = FindInstance(handle);
    if (!m) return -1;
    model::SetIfChanged(*m, m->position, model::ToGlm(position));
    return 0;
}

int GetModelPosition(int handle, Vec3* position) {
    const Instance* m = FindInstance(handle);
    if (!m || !position) return -1;
    *position = {m->position.x, m->position.y, m->position.z};
    return 0;
}

int SetModelScale(int handle, Vec3 scale) {
    Instance* m = FindInstance(handle);
    if (!m) return -1;
    model::SetIfChanged(*m, m->scale, model::ToGlm(scale));
    return 0;
}

// The rightmost matrix acts first, so the turns are about X, then Y, then Z, on fixed axes. With
// (pi/2, 0, pi/2), the model's +Y goes to +Z and the Z turn leaves it there.
int SetModelRotation(int handle, Vec3 radians) {
    Instance* m = FindInstance(handle);
    if (!m) return -1;
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), radians.z, glm::vec3(0, 0, 1)) *
                  glm::rotate(glm::mat4(1.0f), radians.y, glm::vec3(0, 1, 0)) *
                  glm::rotate(glm::mat4(1.0f), radians.x, glm::vec3(1, 0, 0));
    model::SetIfChanged(*m, m->rotation, glm::mat3(r));
    return 0;
}

// Z is followed exactly and Y only as closely as a right angle to Z allows. A Z of near zero
// length returns -1 and keeps the old rotation.
int SetModelOrientation(int handle, Vec3 zAxis, Vec3 yAxis, float twist) {
    Instance* m = FindInstance(handle);
    if (!m) return -1;
    glm::vec3 z = model::ToGlm(zAxis);
    if (glm::dot(z, z) < 1e-12f) return -1;
    z = glm::normalize(z);
    glm::vec3 y = model::ToGlm(yAxis);
    // Removes the part of Y that lies along Z: Z (0, 0, 1) with Y (0, 1, 1) leaves (0, 1, 0).
    y -= z * glm::dot(y, z);
    if (glm::dot(y, y) < 1e-12f) {
        // Y along Z: any perpendicular will do, preferring world up, then world forward.
        glm::vec3 helper = std::fabs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        y = helper - z * glm::dot(helper, z);
    }
    y = glm::normalize(y);
    // Y cross Z, in this order, gives a right-handed basis: (0, 1, 0) and (0, 0, 1) give (1, 0,
    // 0). The reverse order would mirror the model.
    glm::vec3 x = glm::cross(y, z);
    glm::mat3 basis(x, y, z);
    glm::mat3 spin(glm::rotate(glm::mat4(1.0f), twist, glm::vec3(0, 0, 1)));
    // The spin is on the right, so it acts first and turns the model about its own Z, which still
    // ends up along zAxis.
    model::SetIfChanged(*m, m->rotation, basis * spin);
    return 0;
}

int GetMaterialCount(int handle) {
    const Instance* m = FindInstance(handle);
    return m ? int(m->data->materials.size()) : -1;
}

// Replaces the emissive colour in this instance's own list. The stamp stays as it was, because a
// colour moves no triangle.
int SetMaterialColor(int handle, int index, ColorF color) {
    Instance* m = FindInstance(handle);
    if (!m || index < 0 || size_t(index) >= m->emissive.size()) return -1;
    m->emissive[size_t(index)] = glm::vec3(color.r, color.g, color.b);
    return 0;
}

int DrawModel(int handle) {
    const Instance* m = FindInstance(handle);
    if (!m) return -1;
    model::DrawInstance(*m);
    return 0;
}

} // namespace kit

namespace kit::internal {

// Fills out with world-space triangles in the current pose. The list is emptied first, so it is
// also empty when the handle is unknown and the result is false.
bool GetModelTriangles(int handle, std::vector<Triangle>& out) {
    out.clear();
    const model::Instance* m = model::FindInstance(handle);
    if (!m) return false;
    const model::ModelData& data = *m->data;
    std::vector<glm::mat4> nodes;
    model::ComputeNodeMatrices(*m, nodes);
    glm::mat4 placement = model::PlacementMatrix(*m);
    // Scratch space reused from one skinned primitive to the next; positions points into it only
    // while that primitive is read.
    std::vector<glm::vec3> skinned;
    for (int n : data.order) {
        const model::Node& node = data.nodes[size_t(n)];
        if (node.mesh < 0) continue;
        for (const model::Primitive& prim : data.meshes[size_t(node.mesh)].primitives) {
            const std::vector<glm::vec3>* positions = &prim.positions;
            glm::mat4 toWorld = placement * nodes[size_t(n)];
            if (node.skin >= 0 && !prim.joints.empty()) {
                model::SkinPrimitive(data.skins[size_t(node.skin)], nodes, prim, skinned, nullptr);
                positions = &skinned;
                // Skinned positions are already in model space, so applying the node's matrix as
                // well would move them twice.
                toWorld = placement;
            }
            // The bound drops an incomplete last triangle: 7 indices give 2 triangles.
            for (size_t i = 0; i + 2 < prim.indices.size(); i += 3) {
                Triangle t;
                for (int k = 0; k < 3; ++k) {
                    glm::vec4 p = toWorld * glm::vec4((*positions)[prim.indices[i + size_t(k)]], 1.0f);
                    t.p[k] = {p.x, p.y, p.z};
                }
                out.push_back(t);
            }
        }
    }
    return true;
}

uint64_t GetModelStateStamp(int handle) {
    const model::Instance* m = model::FindInstance(handle);
    return m ? m->stamp : 0;
}

// Drops this instance's hold on the loaded data, which lives on while another instance or an
// attached animation shares it.
int ReleaseModel(int handle) {
    if (!model::FindInstance(handle)) return -1;
    model::Instances().erase(handle);
    handles::Forget(handle);
    return 0;
}

void InitModels() { ResetCamera(); }

// The handles are forgotten before the clear, while the map still lists them. The lights, shaders,
// billboard resources and camera are reset here too.
void ShutdownModels() {
    for (auto& [handle, instance] : model::Instances()) handles::Forget(handle);
    model::Instances().clear();
    ReleaseAllLights();
    ReleaseAllShaders();
    ReleaseBillboardGpu();
    ResetCamera();
}

} // namespace kit::internal
