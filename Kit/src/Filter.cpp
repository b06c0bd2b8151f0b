// Image filters as GL passes: bright pass, box shrink (optionally of the bright pass, in one
// pass), a separable Gauss blur and a display gamma.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "Core.h"
#include "Gfx.h"
#include "GlCore.h"
#include "ImageStore.h"

namespace kit::core {
namespace {

constexpr int kMaxShrinkFactor = 64;
constexpr int kMaxBlurRadius = 32;

// The bright pass as a function, shared by the bright pass and the bright shrink.
const char* const kBrightFunction = R"(
uniform float threshold;   // on the 0..255000 scale of the integer luminance below
vec4 Bright(vec4 texel) {
    // Integer weights on 0..255 channels keep the threshold exact.
    vec3 channels = floor(texel.rgb * 255.0 + 0.5);
    float luminance = dot(channels, vec3(299.0, 587.0, 114.0));
    return luminance < threshold ? vec4(0.0, 0.0, 0.0, 1.0) : texel;
}
)";

const char* const kBrightPassMain = R"(
void main() {
    fragColor = Bright(texelFetch(source, ivec2(gl_FragCoord.xy), 0));
}
)";

// The shrink's box average of `taps` texels each way from where the target texel's block
// starts, `stride` source texels apart; `Pass` is what each texel goes through first. The
// stride is whole but for a world layer of another share than the shrink's: its blocks then
// overlap a little.
const char* const kShrinkMain = R"(
uniform int taps;
uniform vec2 stride;
void main() {
    ivec2 origin = min(ivec2(floor((gl_FragCoord.xy - 0.5) * stride)),
                       textureSize(source, 0) - taps);
    vec4 sum = vec4(0.0);
    for (int y = 0; y < taps; ++y)
        for (int x = 0; x < taps; ++x)
            sum += Pass(texelFetch(source, origin + ivec2(x, y), 0));
    fragColor = sum / float(taps * taps);
}
)";

const char* const kPlainTexel = "vec4 Pass(vec4 texel) { return texel; }\n";
const char* const kBrightTexel = "vec4 Pass(vec4 texel) { return Bright(texel); }\n";

// A filter's fragment shader from its parts, after the declarations they all use.
GLuint BuildFilter(std::initializer_list<const char*> parts) {
    std::string source = "#version 330 core\nuniform sampler2D source;\nout vec4 fragColor;\n";
    for (const char* part : parts) source += part;
    return glcore::BuildProgram(glcore::kFullTargetVertexShader, source.c_str());
}

const char* const kBlurShader = R"(#version 330 core
uniform sampler2D source;
uniform ivec2 direction;
uniform int radius;
uniform float weights[33];
out vec4 fragColor;
void main() {
    ivec2 here = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(source, 0) - 1;
    vec4 sum = vec4(0.0);
    for (int i = -radius; i <= radius; ++i)
        sum += weights[abs(i)] * texelFetch(source, clamp(here + direction * i, ivec2(0), last), 0);
    fragColor = sum;
}
)";

const char* const kGammaMain = R"(
uniform float exponent;
void main() {
    vec4 texel = texelFetch(source, ivec2(gl_FragCoord.xy), 0);
    fragColor = vec4(pow(clamp(texel.rgb, 0.0, 1.0), vec3(exponent)), texel.a);
}
)";

struct Programs {
    GLuint brightPass = 0, shrink = 0, brightShrink = 0, blur = 0, gamma = 0;
};

Programs programs;
// Intermediate targets by size, kept for the next frame's filters.
std::map<std::pair<int, int>, glcore::RenderTarget> scratch;

glcore::RenderTarget* Scratch(int width, int height) {
    auto key = std::make_pair(width, height);
    auto it = scratch.find(key);
    if (it != scratch.end()) return &it->second;
    glcore::RenderTarget target;
    if (!glcore::LoadRenderTarget(target, width, height, 1, false)) return nullptr;
    return &(scratch[key] = target);
}

GLuint BindProgram(GLuint program, GLuint sourceTexture) {
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    glBindSampler(0, 0);
    glUniform1i(glGetUniformLocation(program, "source"), 0);
    return program;
}

void SetThreshold(GLuint program, int threshold) {
    glUniform1f(glGetUniformLocation(program, "threshold"),
                static_cast<float>(std::clamp(threshold, 0, 256)) * 1000.0f);
}

void RunPass(GLuint fbo, int width, int height) {
    glcore::BindForPass(fbo, width, height);
    glDisable(GL_BLEND);
    glcore::DrawFullTarget();
    glUseProgram(0);
}

// The filter's two handles, checked. A pass reading and writing one texture goes through a
// scratch target and is copied back.
struct Pair {
    images::Image* src = nullptr;
    images::Image* dst = nullptr;
    bool same = false;
};

bool Resolve(int src, int dst, Pair& pair, bool flushSource = true) {
    pair.src = images::Find(src);
    pair.dst = images::Find(dst);
    pair.same = src == dst;
    if (!pair.src || !pair.dst) return false;
    if (flushSource) FlushWorld(src);
    DrawingOver(dst);
    return true;
}

// The framebuffer a pass writes: dst's own, or a scratch one when dst is also the source.
glcore::RenderTarget* PassTarget(Pair& pair) {
    if (pair.same) return Scratch(pair.dst->width, pair.dst->height);
    return images::EnsureFramebuffer(*pair.dst) ? &pair.dst->target : nullptr;
}

void CopyBack(const glcore::RenderTarget& from, images::Image& to) {
    if (!images::EnsureFramebuffer(to)) return;
    glcore::CopyColor(from, to.target.fbo, to.width, to.height);
}

void BlurPass(GLuint sourceTexture, const glcore::RenderTarget& target, int dx, int dy,
              int radius, const float* weights) {
    GLuint program = BindProgram(programs.blur, sourceTexture);
    glUniform2i(glGetUniformLocation(program, "direction"), dx, dy);
    glUniform1i(glGetUniformLocation(program, "radius"), radius);
    glUniform1fv(glGetUniformLocation(program, "weights"), radius + 1, weights);
    RunPass(target.fbo, target.width, target.height);
}

} // namespace

bool InitFilters() {
    programs.brightPass = BuildFilter({kBrightFunction, kBrightPassMain});
    programs.shrink = BuildFilter({kPlainTexel, kShrinkMain});
    programs.brightShrink = BuildFilter({kBrightFunction, kBrightTexel, kShrinkMain});
    programs.blur = glcore::BuildProgram(glcore::kFullTargetVertexShader, kBlurShader);
    programs.gamma = BuildFilter({kGammaMain});
    return programs.brightPass && programs.shrink && programs.brightShrink && programs.blur &&
           programs.gamma;
}

void ShutdownFilters() {
    for (GLuint program :
         {programs.brightPass, programs.shrink, programs.brightShrink, programs.blur,
          programs.gamma})
        if (program) glDeleteProgram(program);
    programs = Programs{};
    for (auto& [size, target] : scratch) glcore::UnloadRenderTarget(target);
    scratch.clear();
}

} // namespace kit::core

namespace kit {

int FilterBrightPass(int src, int dst, int threshold) {
    core::Pair pair;
    if (!core::Resolve(src, dst, pair)) return -1;
    if (pair.src->width != pair.dst->width || pair.src->height != pair.dst->height) return -1;
    if (!gfx::Ready()) return 0;
    glcore::RenderTarget* target = core::PassTarget(pair);
    if (!target) return -1;
    GLuint program = core::BindProgram(core::programs.brightPass, pair.src->target.texture);
    core::SetThreshold(program, threshold);
    core::RunPass(target->fbo, target->width, target->height);
    if (pair.same) core::CopyBack(*target, *pair.dst);
    return 0;
}

namespace core {
namespace {

// What a shrink reads: the source's texture, or, below full render scale, the world layer that
// still holds the source's picture (the source is then never scaled up only to be shrunk
// again).
struct ShrinkSource {
    GLuint texture = 0;
    int taps = 1;
    float strideX = 1, strideY = 1;
};

ShrinkSource WholeShrink(GLuint texture, int factor) {
    const float stride = static_cast<float>(factor);
    return ShrinkSource{texture, factor, stride, stride};
}

bool ShrinkFromLayer(int src, int dst, ShrinkSource& from) {
    const images::Image* target = images::Find(dst);
    int w = 0, h = 0;
    if (src == dst || !target || !GetUnflushedWorld(src, &from.texture, &w, &h) ||
        w < target->width || h < target->height)
        return false;
    from.strideX = static_cast<float>(w) / target->width;
    from.strideY = static_cast<float>(h) / target->height;
    from.taps = static_cast<int>(std::ceil(std::max(from.strideX, from.strideY)));
    return true;
}

// A shrink by `factor`, each texel through the bright pass first when `threshold` is given.
int Shrink(int src, int dst, int factor, const int* threshold) {
    ShrinkSource from;
    const bool fromLayer = gfx::Ready() && ShrinkFromLayer(src, dst, from);
    Pair pair;
    if (!Resolve(src, dst, pair, !fromLayer) || factor < 1 || factor > kMaxShrinkFactor)
        return -1;
    if (pair.dst->width != pair.src->width / factor ||
        pair.dst->height != pair.src->height / factor)
        return -1;
    if (!gfx::Ready()) return 0;
    glcore::RenderTarget* target = PassTarget(pair);
    if (!target) return -1;
    if (!fromLayer) from = WholeShrink(pair.src->target.texture, factor);
    GLuint program =
        BindProgram(threshold ? programs.brightShrink : programs.shrink, from.texture);
    glUniform1i(glGetUniformLocation(program, "taps"), from.taps);
    glUniform2f(glGetUniformLocation(program, "stride"), from.strideX, from.strideY);
    if (threshold) SetThreshold(program, *threshold);
    RunPass(target->fbo, target->width, target->height);
    if (pair.same) CopyBack(*target, *pair.dst);
    return 0;
}

} // namespace
} // namespace core

int FilterShrink(int src, int dst, int factor) { return core::Shrink(src, dst, factor, nullptr); }

int FilterBrightShrink(int src, int dst, int threshold, int factor) {
    return core::Shrink(src, dst, factor, &threshold);
}

int FilterGaussBlur(int src, int dst, int pixelWidth, int strength) {
    core::Pair pair;
    if (!core::Resolve(src, dst, pair) || pixelWidth < 1) return -1;
    if (pair.src->width != pair.dst->width || pair.src->height != pair.dst->height) return -1;
    if (!gfx::Ready()) return 0;

    // `strength` 100 is one pixel of sigma; the kernel spans `pixelWidth` pixels.
    int radius = std::clamp(pixelWidth / 2, 1, core::kMaxBlurRadius);
    double sigma = strength / 100.0;
    float weights[core::kMaxBlurRadius + 1] = {};
    double total = 0;
    for (int i = 0; i <= radius; ++i) {
        double w = sigma > 0 ? std::exp(-(i * i) / (2.0 * sigma * sigma)) : (i == 0 ? 1.0 : 0.0);
        weights[i] = static_cast<float>(w);
        total += i == 0 ? w : 2 * w;
    }
    for (int i = 0; i <= radius; ++i) weights[i] = static_cast<float>(weights[i] / total);

    glcore::RenderTarget* across = core::Scratch(pair.src->width, pair.src->height);
    if (!across || !images::EnsureFramebuffer(*pair.dst)) return -1;
    core::BlurPass(pair.src->target.texture, *across, 1, 0, radius, weights);
    // The second pass reads the scratch target only, so src and dst may be the same.
    core::BlurPass(across->texture, pair.dst->target, 0, 1, radius, weights);
    return 0;
}

int FilterGaussBlurInPlace(int image, int pixelWidth, int strength) {
    return FilterGaussBlur(image, image, pixelWidth, strength);
}

int FilterGammaInPlace(int screenOrCanvas, float gamma) {
    if (!(gamma > 0.0f) || (screenOrCanvas != kCanvas && !images::Find(screenOrCanvas))) return -1;
    if (gamma == 1.0f || !gfx::Ready()) return 0;
    const int previous = GetDrawTarget();
    SetDrawTarget(screenOrCanvas);
    core::DrawingOver(screenOrCanvas);
    gfx::BindDrawTarget();
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    int w = 0, h = 0;
    gfx::GetDrawTargetPixels(&w, &h);
    // The picture is read from a copy: a pass cannot read the texture it writes (and the
    // canvas may be multisampled).
    glcore::RenderTarget* copy = core::Scratch(w, h);
    if (copy) {
        glcore::RenderTarget drawn;
        drawn.fbo = static_cast<GLuint>(fbo);
        drawn.width = w;
        drawn.height = h;
        glcore::CopyColor(drawn, copy->fbo, w, h);
        GLuint program = core::BindProgram(core::programs.gamma, copy->texture);
        glUniform1f(glGetUniformLocation(program, "exponent"), 1.0f / gamma);
        core::RunPass(static_cast<GLuint>(fbo), w, h);
    }
    SetDrawTarget(previous);
    return copy ? 0 : -1;
}

} // namespace kit
