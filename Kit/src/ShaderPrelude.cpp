/*
 * Splices a stage's GLSL declarations into shader source as plain text, before the GL compiler
 * sees it. The source's own #version stays ahead of the inserted text, so neither prelude carries
 * one.
 */
#include "ShaderPrelude.h"

namespace kit::shader {
namespace {

const char* kVertexPrelude = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_world;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
)";

// The v_ inputs must match the vertex prelude's outputs in name and type, or the pair will not
// link. Attenuation is zero beyond the range in w; with a0 = 1, a1 = 0, a2 = 0.01, distance 10
// gives 0.5.
const char* kPixelPrelude = R"(in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_baseColor;
uniform vec3 u_emissive;
uniform sampler2D u_texture;
uniform bool u_textured;
uniform float u_alphaCutoff;
uniform vec3 u_eye;
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec4 u_lightPosition[16];
uniform vec3 u_lightDirection[16];
uniform vec3 u_lightColor[16];
uniform vec4 u_lightAttenuation[16];
uniform vec2 u_lightCone[16];
out vec4 o_color;

float Attenuation(int i, float d) {
    vec4 a = u_lightAttenuation[i];
    if (d > a.w) return 0.0;
    if (a.x == 0.0 && a.y == 0.0 && a.z == 0.0) return 1.0;
    return 1.0 / max(a.x + a.y * d + a.z * d * d, 1e-4);
}
)";

} // namespace

std::string ExpandPrelude(const std::string& source, GLenum stage) {
    const std::string line = kPreludeLine;
    size_t at = source.find(line);
    // Only a whole line counts.
    while (at != std::string::npos && at != 0 && source[at - 1] != '\n')
        at = source.find(line, at + 1);
    if (at == std::string::npos) return source;
    std::string expanded = source;
    expanded.replace(at, line.size(), stage == GL_VERTEX_SHADER ? kVertexPrelude : kPixelPrelude);
    return expanded;
}

} // namespace kit::shader
