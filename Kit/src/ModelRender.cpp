// Model drawing: GL buffers made at first use, skinned meshes streamed from the CPU pose.
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "Camera3D.h"
#include "Gfx.h"
#include "GlCore.h"
#include "Lighting.h"
#include "ModelRender.h"
#include "ShaderProgram.h"

namespace kit::model {

// One vertex array over one buffer: positions, normals and uvs one after another.
struct VertexArray {
    GLuint vao = 0, vbo = 0;
};

// A primitive's indices, its rest-pose vertices, and a streamed copy for skinned draws (a mesh
// may be shared by a skinned and a rigid node).
struct GpuPrimitive {
    GLuint ibo = 0;
    VertexArray rigid, skinned;
    ~GpuPrimitive() {
        // GL calls need a live context, and a model may be released after it is gone. Names still
        // at 0, such as those of a skinned copy that was not needed, are ignored by the delete
        // calls.
        if (!glcore::HasContext()) return;
        for (VertexArray* va : {&rigid, &skinned}) {
            glDeleteVertexArrays(1, &va->vao);
            glDeleteBuffers(1, &va->vbo);
        }
        glDeleteBuffers(1, &ibo);
    }
};

struct GpuTexture {
    GLuint texture = 0;
    ~GpuTexture() {
        if (glcore::HasContext()) glDeleteTextures(1, &texture);
    }
};

namespace {

struct Uniforms {
    GLint world, normalMatrix, viewProj, baseColor, emissive, texture, textured, alphaCutoff, eye,
        ambient, lightCount, lightPosition, lightDirection, lightColor, lightAttenuation, lightCone;
};

// The initializers fill Uniforms by position, so their order must match the order of its fields. A
// name the program does not use gives -1, which glUniform calls ignore.
Uniforms Locate(GLuint p) {
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    return {at("u_world"), at("u_normalMatrix"), at("u_viewProj"), at("u_baseColor"),
            at("u_emissive"), at("u_texture"), at("u_textured"), at("u_alphaCutoff"),
            at("u_eye"), at("u_ambient"), at("u_lightCount"), at("u_lightPosition"),
            at("u_lightDirection"), at("u_lightColor"), at("u_lightAttenuation"),
            at("u_lightCone")};
}

size_t VertexBytes(size_t count) { return count * sizeof(float) * (3 + 3 + 2); }

// Writes into the buffer bound to GL_ARRAY_BUFFER, which must already have VertexBytes(n) bytes.
// For 100 vertices, positions start at 0, normals at 1200 and uvs at 2400, out of 3200 bytes.
// Attributes whose count does not match are skipped, leaving what the buffer held.
void UploadVertices(const Primitive& prim, const std::vector<glm::vec3>& positions,
                    const std::vector<glm::vec3>* normals) {
    size_t n = positions.size();
    size_t posBytes = n * sizeof(glm::vec3);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(posBytes), positions.data());
    if (normals && normals->size() == n)
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(posBytes), GLsizeiptr(posBytes), normals->data());
    if (prim.uvs.size() == n)
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(2 * posBytes), GLsizeiptr(n * sizeof(glm::vec2)),
                        prim.uvs.data());
}

VertexArray MakeVertexArray(const Primitive& prim, GLuint ibo, GLenum usage) {
    VertexArray va;
    size_t n = prim.positions.size();
    glGenVertexArrays(1, &va.vao);
    glGenBuffers(1, &va.vbo);
    glBindVertexArray(va.vao);
    glBindBuffer(GL_ARRAY_BUFFER, va.vbo);
    // Zero-filled first: a mesh without normals or uvs reads zeros, which the shaders expect.
    std::vector<uint8_t> zeros(VertexBytes(n), 0);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(zeros.size()), zeros.data(), usage);
    UploadVertices(prim, prim.positions, &prim.normals);
    // The index buffer binding is stored in the vertex array, so this must happen while va.vao is
    // bound; DrawInstance then needs to bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    size_t posBytes = n * sizeof(glm::vec3);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(posBytes));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(2 * posBytes));
    return va;
}

// Creates the index buffer at the first draw, and the rigid or skinned vertices when that kind is
// first wanted. Building changes the GL bindings, so the caller binds the returned array itself.
const VertexArray& VerticesOf(Primitive& prim, bool skinned) {
    if (!prim.gpu) {
        prim.gpu = std::make_shared<GpuPrimitive>();
        glGenBuffers(1, &prim.gpu->ibo);
        // Without this, binding the index buffer would replace the one recorded in whichever
        // vertex array was last bound.
        glBindVertexArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, prim.gpu->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(prim.indices.size() * sizeof(uint32_t)),
                     prim.indices.data(), GL_STATIC_DRAW);
    }
    VertexArray& va = skinned ? prim.gpu->skinned : prim.gpu->rigid;
    if (!va.vao) va = MakeVertexArray(prim, prim.gpu->ibo, skinned ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    return va;
}

// Uploads at the first use and keeps the texture with the Image, so models that share a decoded
// image share its texture too.
GLuint TextureOf(Image& image) {
    if (!image.gpu) {
        auto gpu = std::make_shared<GpuTexture>();
        glGenTextures(1, &gpu->texture);
        glBindTexture(GL_TEXTURE_2D, gpu->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        image.gpu = gpu;
    }
    return image.gpu->texture;
}

// glUniform calls act on the current program, so glUseProgram must come first.
void SetSceneUniforms(const Uniforms& u) {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(camera::ViewProjection()));
    glUniform3fv(u.eye, 1, glm::value_ptr(camera::Eye()));
    lighting::LightSet lights;
    lighting::Gather(lights);
    glUniform3fv(u.ambient, 1, glm::value_ptr(lights.ambient));
    glUniform1i(u.lightCount, lights.count);
    if (lights.count > 0) {
        glUniform4fv(u.lightPosition, lights.count, glm::value_ptr(lights.position[0]));
        glUniform3fv(u.lightDirection, lights.count, glm::value_ptr(lights.direction[0]));
        glUniform3fv(u.lightColor, lights.count, glm::value_ptr(lights.color[0]));
        glUniform4fv(u.lightAttenuation, lights.count, glm::value_ptr(lights.attenuation[0]));
        glUniform2fv(u.lightCone, lights.count, glm::value_ptr(lights.cone[0]));
    }
    // The sampler reads texture unit 0, the unit SetMaterialUniforms binds to.
    glUniform1i(u.texture, 0);
}

void SetMaterialUniforms(const Uniforms& u, ModelData& data, const Instance& m, int material) {
    static const Material kDefault;
    const Material& mat = material >= 0 ? data.materials[size_t(material)] : kDefault;
    // The emissive color comes from the instance, not from the material, so m.emissive needs an
    // entry for each material of the model.
    glm::vec3 emissive = material >= 0 ? m.emissive[size_t(material)] : glm::vec3(0.0f);
    glUniform4fv(u.baseColor, 1, glm::value_ptr(mat.baseColor));
    glUniform3fv(u.emissive, 1, glm::value_ptr(emissive));
    // Materials without a mask get -1, which lies below the 0 to 1 range of alpha.
    glUniform1f(u.alphaCutoff, mat.alphaMask ? mat.alphaCutoff : -1.0f);
    bool textured = mat.image >= 0;
    glUniform1i(u.textured, textured ? 1 : 0);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(*data.images[size_t(mat.image)]));
    }
    // Set either way for each primitive, because GL keeps the blend state of the one drawn before.
    if (mat.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void SetWorld(const Uniforms& u, const glm::mat4& world) {
    glm::mat3 linear(world);
    // A zero scale has no inverse; its normals do not matter, the mesh is flat anyway.
    glm::mat3 normal = std::fabs(glm::determinant(linear)) > 1e-12f
                           ? glm::transpose(glm::inverse(linear))
                           : linear;
    glUniformMatrix4fv(u.world, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
}

} // namespace

// Draws the meshes node by node in the model's current pose. Without a ready renderer or a program
// it does nothing.
void DrawInstance(const Instance& m) {
    if (!gfx::Ready()) return;
    GLuint program = shader::ModelProgram();
    if (!program) return;
    gfx::BindWorldTarget();
    glUseProgram(program);
    camera::ApplyDepthState();
    glDisable(GL_CULL_FACE);
    Uniforms u = Locate(program);
    SetSceneUniforms(u);

    ModelData& data = *m.data;
    std::vector<glm::mat4> nodes;
    ComputeNodeMatrices(m, nodes);
    glm::mat4 placement = PlacementMatrix(m);
    std::vector<glm::vec3> positions, normals;
    for (int n : data.order) {
        const Node& node = data.nodes[size_t(n)];
        if (node.mesh < 0) continue;
        for (Primitive& prim : data.meshes[size_t(node.mesh)].primitives) {
            bool skinned = node.skin >= 0 && !prim.joints.empty();
            const VertexArray& va = VerticesOf(prim, skinned);
            glBindVertexArray(va.vao);
            if (skinned) {
                SkinPrimitive(data.skins[size_t(node.skin)], nodes, prim, positions, &normals);
                // Binding a vertex array does not bring back its GL_ARRAY_BUFFER, so the buffer is
                // bound here before the new pose is written into it.
                glBindBuffer(GL_ARRAY_BUFFER, va.vbo);
                UploadVertices(prim, positions, &normals);
            }
            // SkinPrimitive has already been given the node matrices, so a skinned mesh takes the
            // placement alone; a rigid one also needs its own node's matrix.
            SetWorld(u, skinned ? placement : placement * nodes[size_t(n)]);
            SetMaterialUniforms(u, data, m, prim.material);
            glDrawElements(GL_TRIANGLES, GLsizei(prim.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
    }
    // Leaves no vertex array bound, so that later index buffer bindings elsewhere cannot alter
    // this model's.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace kit::model
