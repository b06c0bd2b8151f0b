// 2D drawing onto the current draw target: images, rectangles, triangles, and the blend mode,
// draw mode and brightness they are drawn under.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Core.h"
#include "Gfx.h"
#include "GlCore.h"
#include "ImageStore.h"

namespace kit::core {
namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
uniform vec2 targetSize;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texCoord;
    tint = color;
    // Target pixels, y down, onto GL's clip space, y up.
    gl_Position = vec4(position.x / targetSize.x * 2.0 - 1.0,
                       1.0 - position.y / targetSize.y * 2.0, 0.0, 1.0);
}
)";

// One program per kind of draw, each without branches: a software renderer shades a
// branch-free shader faster, and 2D covers the whole screen more than once a frame.
const char* const kFragmentShader = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
uniform sampler2D added;
out vec4 fragColor;
// A colour as the target stores it, so a sum of two is what adding one onto the other gives.
vec3 Stored(vec3 c) { return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0; }
void main() {
    vec4 c = tint;
#if KIND == 1 || KIND == 2
    vec4 texel = texture(picture, uv);
    c.rgb *= texel.rgb;
#endif
#if KIND == 2
    c.a *= texel.a;
#elif KIND == 3
    c.a *= texture(picture, uv).r;
#elif KIND == 4
    c.rgb = Stored(tint.rgb * texture(picture, uv).rgb) +
            Stored(tint.rgb * texture(added, uv).rgb);
#endif
    fragColor = c;
}
)";

enum Source { kColorOnly = 0, kPicture = 1, kCoverage = 2, kPictureAdded = 3 };
// The programs' kinds: a source, and for a picture whether its alpha counts.
enum Kind { kColorKind, kPictureKind, kPictureAlphaKind, kCoverageKind, kPictureAddedKind,
            kKindCount };

Kind KindOf(Source source, bool useTextureAlpha) {
    switch (source) {
    case kPicture: return useTextureAlpha ? kPictureAlphaKind : kPictureKind;
    case kCoverage: return kCoverageKind;
    case kPictureAdded: return kPictureAddedKind;
    case kColorOnly: break;
    }
    return kColorKind;
}

struct Vertex {
    float x, y, u, v, r, g, b, a;
};

struct DrawState {
    BlendMode blendMode = BLEND_NONE;
    int blendParam = 255;
    DrawMode drawMode = DRAWMODE_NEAREST;
    float brightness[3] = {1, 1, 1};
};

DrawState state;
struct Program {
    GLuint id = 0;
    GLint targetSize = -1;
};
Program programs[kKindCount];
GLuint vertexArray = 0, vertexBuffer = 0;
GLuint nearestSampler = 0, bilinearSampler = 0;
glcore::RenderTarget addedAtLayerSize;   // a picture and what is added to it, below full scale

GLuint MakeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

void ApplyBlendFor(bool transparent) {
    glBlendEquation(GL_FUNC_ADD);
    switch (state.blendMode) {
    case BLEND_ADD:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        return;
    case BLEND_ALPHA:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    case BLEND_NONE:
        break;
    }
    // Without a blend mode a transparent draw still honours its own alpha.
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

float Opacity() {
    return state.blendMode == BLEND_NONE ? 1.0f : state.blendParam / 255.0f;
}

// The colour a vertex is drawn with: brightness applied, alpha scaled by the blend parameter,
// and the vertex's own alpha only when the draw is transparent.
void Shade(Vertex& v, float r, float g, float b, float a, bool transparent) {
    v.r = r * state.brightness[0];
    v.g = g * state.brightness[1];
    v.b = b * state.brightness[2];
    v.a = (transparent ? a : 1.0f) * Opacity();
}

void DrawBound(const std::vector<Vertex>& vertices, Source source, GLuint texture,
               bool transparent, bool useTextureAlpha, bool smooth, GLuint addedTexture, int w,
               int h);

void Draw(const std::vector<Vertex>& vertices, Source source, GLuint texture, bool transparent,
          bool useTextureAlpha, bool smooth = false, GLuint addedTexture = 0) {
    // Blended at no opacity, a draw changes no pixel: a faded-out overlay costs nothing.
    if (state.blendMode != BLEND_NONE && state.blendParam == 0) return;
    int w = 0, h = 0;
    DrawingOver(GetDrawTarget());
    gfx::BindDrawTarget();
    gfx::GetDrawTargetSize(&w, &h);
    // Onto fewer pixels than coordinates, pictures are filtered the way a scaled frame would be.
    double sx = 1, sy = 1;
    gfx::GetDrawTargetScale(&sx, &sy);
    smooth = smooth || sx < 1 || sy < 1;
    DrawBound(vertices, source, texture, transparent, useTextureAlpha, smooth, addedTexture, w, h);
}

// Draws into the framebuffer bound, of the given size.
void DrawBound(const std::vector<Vertex>& vertices, Source source, GLuint texture,
               bool transparent, bool useTextureAlpha, bool smooth, GLuint addedTexture, int w,
               int h) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ApplyBlendFor(transparent);

    const Program& program = programs[KindOf(source, useTextureAlpha)];
    glUseProgram(program.id);
    glUniform2f(program.targetSize, static_cast<float>(w), static_cast<float>(h));
    if (addedTexture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, addedTexture);
        glBindSampler(1, bilinearSampler);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, smooth || state.drawMode == DRAWMODE_BILINEAR ? bilinearSampler
                                                                    : nearestSampler);

    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));

    glBindVertexArray(0);
    glBindSampler(0, 0);
    if (addedTexture) glBindSampler(1, 0);
    glUseProgram(0);
}

// Two triangles covering (x1, y1)-(x2, y2), textured (u1, v1) at the first corner.
void AppendQuad(std::vector<Vertex>& out, float x1, float y1, float x2, float y2, float u1,
                float v1, float u2, float v2, const float rgba[4], bool transparent) {
    Vertex corners[4] = {{x1, y1, u1, v1, 0, 0, 0, 0}, {x2, y1, u2, v1, 0, 0, 0, 0},
                         {x1, y2, u1, v2, 0, 0, 0, 0}, {x2, y2, u2, v2, 0, 0, 0, 0}};
    for (Vertex& v : corners) Shade(v, rgba[0], rgba[1], rgba[2], rgba[3], transparent);
    for (int i : {0, 1, 2, 3, 2, 1}) out.push_back(corners[i]);
}

// A picture's quad over (x1, y1)-(x2, y2), untinted. Textures keep the bottom row first, so
// the top of the picture is v = 1.
std::vector<Vertex> PictureQuad(float x1, float y1, float x2, float y2, bool transparent) {
    const float white[4] = {1, 1, 1, 1};
    std::vector<Vertex> quad;
    AppendQuad(quad, x1, y1, x2, y2, 0, 1, 1, 0, white, transparent);
    return quad;
}

// The texture `image` is drawn from: its own, or, while its picture is still in the world
// layer, the layer's (drawn scaled the way putting it into the image would scale it, and the
// image is spared the full-size copy). 0 for a dead handle.
GLuint PictureTexture(int image, bool* fromLayer) {
    const images::Image* found = images::Find(image);
    if (!found) return 0;
    GLuint texture = found->target.texture;
    int layerWidth = 0, layerHeight = 0;
    *fromLayer = image != GetDrawTarget() &&
                 GetUnflushedWorld(image, &texture, &layerWidth, &layerHeight);
    if (!*fromLayer) FlushWorld(image);
    return texture;
}

int DrawPicture(float x1, float y1, float x2, float y2, int image, bool transparent) {
    const images::Image* found = images::Find(image);
    if (!found) return -1;
    if (!gfx::Ready()) return 0;
    bool fromLayer = false;
    GLuint texture = PictureTexture(image, &fromLayer);
    Draw(PictureQuad(x1, y1, x2, y2, transparent), kPicture, texture, transparent,
         transparent && found->hasAlpha, fromLayer);
    return 0;
}

} // namespace

bool StartDraw2D() {
    for (int kind = 0; kind < kKindCount; ++kind) {
        const std::string source =
            "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + kFragmentShader;
        Program& program = programs[kind];
        program.id = glcore::BuildProgram(kVertexShader, source.c_str());
        if (!program.id) return false;
        program.targetSize = glGetUniformLocation(program.id, "targetSize");
        glUseProgram(program.id);
        glUniform1i(glGetUniformLocation(program.id, "picture"), 0);
        glUniform1i(glGetUniformLocation(program.id, "added"), 1);
    }
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    nearestSampler = MakeSampler(GL_NEAREST);
    bilinearSampler = MakeSampler(GL_LINEAR);
    return true;
}

void StopDraw2D() {
    for (Program& program : programs) {
        if (program.id) glDeleteProgram(program.id);
        program = Program{};
    }
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (nearestSampler) glDeleteSamplers(1, &nearestSampler);
    if (bilinearSampler) glDeleteSamplers(1, &bilinearSampler);
    glcore::FreeRenderTarget(addedAtLayerSize);
    vertexArray = vertexBuffer = nearestSampler = bilinearSampler = 0;
    state = DrawState{};
}

} // namespace kit::core

namespace kit {

int DrawImage(int x, int y, int image, bool transparent) {
    int w = 0, h = 0;
    if (GetImageSize(image, &w, &h) != 0) return -1;
    return core::DrawPicture(static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(x + w), static_cast<float>(y + h), image,
                             transparent);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    return core::DrawPicture(static_cast<float>(x1), static_cast<float>(y1),
                             static_cast<float>(x2), static_cast<float>(y2), image, transparent);
}

namespace core {
namespace {

// Below full scale, a picture still in the world layer that covers the whole target meets
// what is added to it at the layer's size, and the sum is scaled up once, the way the world
// alone would be: one plain full-size pass instead of two samples for every pixel.
bool DrawAddingAtLayerSize(int image, GLuint addedTexture) {
    GLuint layerTexture = 0;
    int lw = 0, lh = 0, w = 0, h = 0, tw = 0, th = 0, pw = 0, ph = 0;
    if (!GetUnflushedWorld(image, &layerTexture, &lw, &lh) ||
        GetImageSize(image, &w, &h) != 0)
        return false;
    gfx::GetDrawTargetSize(&tw, &th);
    if (w != tw || h != th) return false;
    glcore::RenderTarget& sum = addedAtLayerSize;
    if (sum.width != lw || sum.height != lh) {
        glcore::FreeRenderTarget(sum);
        if (!glcore::MakeRenderTarget(sum, lw, lh, 1, false)) return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sum.fbo);
    glViewport(0, 0, lw, lh);
    DrawBound(PictureQuad(0, 0, static_cast<float>(lw), static_cast<float>(lh), false),
              kPictureAdded, layerTexture, false, false, false, addedTexture, lw, lh);
    DrawingOver(GetDrawTarget());
    gfx::BindDrawTarget();
    gfx::GetDrawTargetPixels(&pw, &ph);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glcore::CopyColor(sum, static_cast<GLuint>(target), pw, ph);
    return true;
}

} // namespace
} // namespace core

int DrawImageAdding(int x, int y, int image, int added) {
    int w = 0, h = 0;
    if (GetImageSize(image, &w, &h) != 0 || !images::Find(added)) return -1;
    if (!gfx::Ready()) return 0;
    bool fromLayer = false, addedFromLayer = false;
    GLuint texture = core::PictureTexture(image, &fromLayer);
    GLuint addedTexture = core::PictureTexture(added, &addedFromLayer);
    // One pass over the target instead of a copy and then an additive draw of the same area.
    const BlendMode mode = core::state.blendMode;
    core::state.blendMode = BLEND_NONE;
    if (!(fromLayer && x == 0 && y == 0 && core::DrawAddingAtLayerSize(image, addedTexture))) {
        const auto quad = core::PictureQuad(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(x + w), static_cast<float>(y + h),
                                            false);
        core::Draw(quad, core::kPictureAdded, texture, false, false, fromLayer, addedTexture);
    }
    core::state.blendMode = mode;
    return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, Color color, bool filled) {
    if (!gfx::Ready()) return 0;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    const float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                           color.a / 255.0f};
    const float left = static_cast<float>(x1), right = static_cast<float>(x2);
    const float top = static_cast<float>(y1), bottom = static_cast<float>(y2);
    std::vector<core::Vertex> vertices;
    if (filled) {
        core::AppendQuad(vertices, left, top, right, bottom, 0, 0, 0, 0, rgba, true);
    } else {
        // Edges one target pixel thick (at least one coordinate, so none falls between the
        // pixels of a scaled canvas), inside the rectangle and never overlapping, so alpha
        // stays even.
        double sx = 1, sy = 1;
        gfx::GetDrawTargetScale(&sx, &sy);
        const float ex = static_cast<float>(std::max(1.0, 1 / sx));
        const float ey = static_cast<float>(std::max(1.0, 1 / sy));
        core::AppendQuad(vertices, left, top, right, std::min(top + ey, bottom), 0, 0, 0, 0,
                         rgba, true);
        if (bottom - top > ey)
            core::AppendQuad(vertices, left, std::max(bottom - ey, top + ey), right, bottom, 0,
                             0, 0, 0, rgba, true);
        if (bottom - top > 2 * ey) {
            core::AppendQuad(vertices, left, top + ey, std::min(left + ex, right), bottom - ey,
                             0, 0, 0, 0, rgba, true);
            if (right - left > ex)
                core::AppendQuad(vertices, std::max(right - ex, left + ex), top + ey, right,
                                 bottom - ey, 0, 0, 0, 0, rgba, true);
        }
    }
    core::Draw(vertices, core::kColorOnly, 0, true, false);
    return 0;
}

int DrawTriangles2D(const Vertex2D* vertices, int triangleCount, bool transparent) {
    if (!vertices || triangleCount < 0) return -1;
    if (!gfx::Ready() || triangleCount == 0) return 0;
    std::vector<core::Vertex> out(static_cast<size_t>(triangleCount) * 3);
    for (size_t i = 0; i < out.size(); ++i) {
        const Vertex2D& in = vertices[i];
        out[i] = {in.x, in.y, 0, 0, 0, 0, 0, 0};
        core::Shade(out[i], in.color.r / 255.0f, in.color.g / 255.0f, in.color.b / 255.0f,
                    in.color.a / 255.0f, transparent);
    }
    core::Draw(out, core::kColorOnly, 0, transparent, false);
    return 0;
}

void SetBlendMode(BlendMode mode, int param) {
    if (mode != BLEND_ALPHA && mode != BLEND_ADD) mode = BLEND_NONE;
    core::state.blendMode = mode;
    core::state.blendParam = std::clamp(param, 0, 255);
}

void GetBlendMode(BlendMode* mode, int* param) {
    if (mode) *mode = core::state.blendMode;
    if (param) *param = core::state.blendParam;
}

void SetDrawMode(DrawMode mode) {
    core::state.drawMode = mode == DRAWMODE_BILINEAR ? DRAWMODE_BILINEAR : DRAWMODE_NEAREST;
}

void SetDrawBrightness(int r, int g, int b) {
    core::state.brightness[0] = std::clamp(r, 0, 255) / 255.0f;
    core::state.brightness[1] = std::clamp(g, 0, 255) / 255.0f;
    core::state.brightness[2] = std::clamp(b, 0, 255) / 255.0f;
}

namespace gfx {

void ApplyBlend() { core::ApplyBlendFor(true); }

float BlendAlpha() { return core::Opacity(); }

void GetDrawBrightness(float rgb[3]) {
    for (int i = 0; i < 3; ++i) rgb[i] = core::state.brightness[i];
}

void DrawTexturedRect(unsigned texture, float x1, float y1, float x2, float y2, float u1,
                      float v1, float u2, float v2, const float tint[4], bool transparent,
                      bool singleChannelAlpha) {
    if (!Ready() || !tint) return;
    std::vector<core::Vertex> quad;
    core::AppendQuad(quad, x1, y1, x2, y2, u1, v1, u2, v2, tint, transparent);
    core::Draw(quad, singleChannelAlpha ? core::kCoverage : core::kPicture, texture, transparent,
               transparent);
}

} // namespace gfx
} // namespace kit
