// Billboards: an image as a camera-facing rectangle in the 3D scene.
#include <glm/gtc/type_ptr.hpp>

#include "Camera3D.h"
#include "Gfx.h"
#include "GlCore.h"
#include "Kit3D.h"
#include "kit/Billboard.h"

namespace kit::billboard {
namespace {

// Corners arrive already in world space, so no model matrix is needed. Locations 0 and 2 must
// match the attributes set in Prepare.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProj;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Without transparency alpha is set to 1 before the discard test, so no texel is dropped. With it,
// fully clear texels are discarded and so leave no depth behind.
const char* kPixel = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform bool u_transparent;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv);
    if (!u_transparent) c.a = 1.0;
    if (c.a <= 0.0) discard;
    o_color = c * u_tint;
}
)";

// `failed` remembers a build that did not work, so that later draws do not try it again.
struct Gpu {
    GLuint program = 0, vao = 0, vbo = 0;
    bool failed = false;
};

Gpu& State() {
    static Gpu gpu;
    return gpu;
}

// Builds the program and buffers on first use, so it needs a current GL context. Later calls only
// report whether the program exists.
bool Prepare() {
    Gpu& g = State();
    if (g.program || g.failed) return g.program != 0;
    g.program = glcore::BuildProgram(kVertex, kPixel);
    if (!g.program) {
        g.failed = true;
        return false;
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Reserves four vertices of five floats (position, then uv), 80 bytes; each draw fills them
    // anew.
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 5 * 4, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 5, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(float) * 5,
                          reinterpret_cast<void*>(sizeof(float) * 3));
    glBindVertexArray(0);
    return true;
}

} // namespace
} // namespace kit::billboard

namespace kit {

// The image is looked up first, so a bad one gives -1 even when nothing can be drawn. Missing
// graphics or a failed shader build skips the drawing and returns 0.
int DrawBillboard(Vec3 center, float unitsPerPixel, int image, bool transparent) {
    unsigned texture = 0;
    int w = 0, h = 0;
    if (!gfx::GetImageTexture(image, &texture, &w, &h)) return -1;
    if (!gfx::Ready() || !billboard::Prepare()) return 0;

    glm::mat4 view = camera::View();
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes the
    // column first, so row 0 is [0][0], [1][0], [2][0].
    glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    glm::vec3 c(center.x, center.y, center.z);
    // Half the size, as the corners lie either side of the centre: 64 pixels at 0.5 units each
    // reach 16 units both ways.
    glm::vec3 halfW = right * (float(w) * unitsPerPixel * 0.5f);
    glm::vec3 halfH = up * (float(h) * unitsPerPixel * 0.5f);
    glm::vec3 tl = c - halfW + halfH, tr = c + halfW + halfH;
    glm::vec3 bl = c - halfW - halfH, br = c + halfW - halfH;
    // Textures keep the bottom row first, so the top edge is v = 1.
    const float quad[4][5] = {{tl.x, tl.y, tl.z, 0, 1}, {bl.x, bl.y, bl.z, 0, 0},
                              {tr.x, tr.y, tr.z, 1, 1}, {br.x, br.y, br.z, 1, 0}};

    const billboard::Gpu& g = billboard::State();
    gfx::BindWorldTarget();
    // Must come before the glUniform calls, which act on the program in use.
    glUseProgram(g.program);
    camera::ApplyDepthState();
    glDisable(GL_CULL_FACE);
    gfx::ApplyBlend();  // opaque images come out opaque: the shader sets their alpha to 1
    float rgb[3];
    gfx::GetDrawBrightness(rgb);
    glUniformMatrix4fv(glGetUniformLocation(g.program, "u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(camera::ViewProjection()));
    glUniform4f(glGetUniformLocation(g.program, "u_tint"), rgb[0], rgb[1], rgb[2], gfx::BlendAlpha());
    glUniform1i(glGetUniformLocation(g.program, "u_transparent"), transparent ? 1 : 0);
    glUniform1i(glGetUniformLocation(g.program, "u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The corners go top left, bottom left, top right, bottom right, the order in which a strip of
    // four makes two triangles.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    return 0;
}

} // namespace kit

namespace kit::internal {

// GL objects are deleted only while a context exists, but the state is always reset. The next draw
// then builds everything again, even after an earlier failure.
void ReleaseBillboardGpu() {
    billboard::Gpu& g = billboard::State();
    if (g.program && glcore::HasContext()) {
        glDeleteProgram(g.program);
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
    }
    g = billboard::Gpu{};
}

} // namespace kit::internal
