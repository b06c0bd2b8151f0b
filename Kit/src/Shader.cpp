// Model shaders: the kit's standard pair and user pairs loaded from GLSL files.
//
// Every model shader pair is written against one interface (GLSL 3.30 core):
//   vertex inputs   layout(location = 0) vec3 a_position, (location = 1) vec3 a_normal (zero
//                   when the mesh has none), (location = 2) vec2 a_uv; in model space, skinning
//                   already applied
//   vertex uniforms mat4 u_world (model to world), mat3 u_normalMatrix, mat4 u_viewProj
//   varyings        vec3 v_worldPos, vec3 v_normal (world, unnormalised), vec2 v_uv
//   pixel uniforms  vec4 u_baseColor, vec3 u_emissive, sampler2D u_texture (unit 0),
//                   bool u_textured, float u_alphaCutoff (negative: no cut-out), vec3 u_eye,
//                   vec3 u_ambient, int u_lightCount and arrays of 16:
//                   vec4 u_lightPosition (xyz; w = 0 point, 1 spot, 2 directional),
//                   vec3 u_lightDirection (unit), vec3 u_lightColor,
//                   vec4 u_lightAttenuation (a0, a1, a2, range), vec2 u_lightCone (cos inner,
//                   cos outer)
//   output          vec4 o_color
// The world is left-handed (x right, y up, z forward); u_viewProj already maps it to GL.
// A shader gets all of its stage's part of this (and the pixel stage the lights' Attenuation)
// from the line `#include <kit/model.glsl>` after its #version (ShaderPrelude.h), so the
// standard pair and the game's shaders stay in step with what ModelRender sets.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Gfx.h"
#include "GlCore.h"
#include "Handles.h"
#include "Kit3D.h"
#include "ShaderPrelude.h"
#include "ShaderProgram.h"
#include "kit/Shader.h"

namespace kit::shader {
namespace {

const char* kStandardVertex = R"(#version 330 core
#include <kit/model.glsl>
void main() {
    vec4 world = u_world * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProj * world;
}
)";

const char* kStandardPixel = R"(#version 330 core
#include <kit/model.glsl>

vec3 Lights(vec3 n, vec3 p) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 l;
        float k = 1.0;
        if (u_lightPosition[i].w > 1.5) {
            l = -u_lightDirection[i];
        } else {
            vec3 toLight = u_lightPosition[i].xyz - p;
            float d = length(toLight);
            l = toLight / max(d, 1e-5);
            k = Attenuation(i, d);
            if (u_lightPosition[i].w > 0.5) {
                vec2 cone = u_lightCone[i];
                float c = dot(-l, u_lightDirection[i]);
                k *= clamp((c - cone.y) / max(cone.x - cone.y, 1e-4), 0.0, 1.0);
            }
        }
        sum += u_lightColor[i] * max(dot(n, l), 0.0) * k;
    }
    return sum;
}

void main() {
    vec4 base = u_baseColor;
    if (u_textured) base *= texture(u_texture, v_uv);
    if (base.a < u_alphaCutoff) discard;
    vec3 n = v_normal;
    if (dot(n, n) < 1e-8) n = cross(dFdx(v_worldPos), dFdy(v_worldPos));
    n = normalize(n);
    // Our meshes are not consistently wound: light the side that faces the eye.
    if (dot(n, u_eye - v_worldPos) < 0.0) n = -n;
    vec3 lit = base.rgb * (u_ambient + Lights(n, v_worldPos)) + u_emissive;
    o_color = vec4(lit, base.a);
}
)";

constexpr size_t kMaxSourceBytes = 1 << 20;

struct UserShader {
    GLenum stage = GL_VERTEX_SHADER;
    std::string source;
};

struct State {
    std::map<int, UserShader> shaders;
    std::map<std::pair<int, int>, GLuint> programs;  // (vertex, pixel) -> 0 when it failed
    GLuint standard = 0;
    bool standardFailed = false;
    bool useUser = false;
    int vertex = -1;
    int pixel = -1;
};

State& Current() {
    static State state;
    return state;
}

bool ReadSource(const char* path, std::string* out) {
    if (!path) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof()) return false;
    *out = text.str();
    return !out->empty() && out->size() <= kMaxSourceBytes &&
           out->find('\0') == std::string::npos;
}

// Without a GL context the source is kept and checked at its first use.
bool CompilesNow(const UserShader& s) {
    if (!glcore::HasContext()) return true;
    GLuint shader = glcore::CompileShader(s.stage, s.source.c_str());
    if (!shader) return false;
    glDeleteShader(shader);
    return true;
}

int Load(const char* path, GLenum stage) {
    UserShader s;
    s.stage = stage;
    if (!ReadSource(path, &s.source)) return -1;
    s.source = ExpandPrelude(s.source, stage);
    if (!CompilesNow(s)) return -1;
    int handle = handles::New(handles::Kind::Shader);
    Current().shaders.emplace(handle, std::move(s));
    return handle;
}

const UserShader* Find(int handle, GLenum stage) {
    if (handles::KindOf(handle) != handles::Kind::Shader) return nullptr;
    auto it = Current().shaders.find(handle);
    if (it == Current().shaders.end() || it->second.stage != stage) return nullptr;
    return &it->second;
}

GLuint UserProgram() {
    State& s = Current();
    const UserShader* vs = Find(s.vertex, GL_VERTEX_SHADER);
    const UserShader* ps = Find(s.pixel, GL_FRAGMENT_SHADER);
    if (!vs || !ps) return 0;
    auto key = std::make_pair(s.vertex, s.pixel);
    auto it = s.programs.find(key);
    if (it != s.programs.end()) return it->second;
    GLuint program = glcore::BuildProgram(vs->source.c_str(), ps->source.c_str());
    s.programs[key] = program;
    return program;
}

void DeletePrograms(int shaderHandle) {
    auto& programs = Current().programs;
    for (auto it = programs.begin(); it != programs.end();) {
        if (it->first.first == shaderHandle || it->first.second == shaderHandle) {
            if (it->second && glcore::HasContext()) glDeleteProgram(it->second);
            it = programs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace

GLuint ModelProgram() {
    if (!gfx::Ready()) return 0;
    State& s = Current();
    if (s.useUser) {
        if (GLuint user = UserProgram()) return user;
    }
    if (!s.standard && !s.standardFailed) {
        s.standard =
            glcore::BuildProgram(ExpandPrelude(kStandardVertex, GL_VERTEX_SHADER).c_str(),
                                 ExpandPrelude(kStandardPixel, GL_FRAGMENT_SHADER).c_str());
        s.standardFailed = s.standard == 0;
    }
    return s.standard;
}

} // namespace kit::shader

namespace kit {

int LoadVertexShader(const char* path) { return shader::Load(path, GL_VERTEX_SHADER); }
int LoadPixelShader(const char* path) { return shader::Load(path, GL_FRAGMENT_SHADER); }
void SetUserShadersEnabled(bool on) { shader::Current().useUser = on; }

int SetVertexShader(int handle) {
    shader::Current().vertex = handle;
    return handle == -1 || shader::Find(handle, GL_VERTEX_SHADER) ? 0 : -1;
}

int SetPixelShader(int handle) {
    shader::Current().pixel = handle;
    return handle == -1 || shader::Find(handle, GL_FRAGMENT_SHADER) ? 0 : -1;
}

} // namespace kit

namespace kit::internal {

int ReleaseShader(int handle) {
    auto& shaders = shader::Current().shaders;
    if (handles::KindOf(handle) != handles::Kind::Shader || !shaders.count(handle)) return -1;
    shader::DeletePrograms(handle);
    shaders.erase(handle);
    handles::Forget(handle);
    return 0;
}

void ReleaseAllShaders() {
    auto& s = shader::Current();
    for (const auto& [handle, shader] : s.shaders) handles::Forget(handle);
    bool gl = glcore::HasContext();
    for (const auto& [key, program] : s.programs)
        if (program && gl) glDeleteProgram(program);
    if (s.standard && gl) glDeleteProgram(s.standard);
    s = shader::State{};
}

} // namespace kit::internal
