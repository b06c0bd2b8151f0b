// The render quality: how many pixels the 3D world is drawn with. Below full scale, models and
// billboards go into a smaller (optionally multisampled) layer instead of their draw target;
// the layer is scaled into the target the moment anything else reads the target or draws 2D
// over it, so 2D and text always land at the target's full resolution. At full scale with
// multisampling the canvas's world goes through a layer of its own size, which is resolved
// into it: so 2D, and a world that a screen holds, never pay for samples they don't use.
#include <algorithm>
#include <cmath>

#include "Core.h"
#include "Gfx.h"
#include "GlCore.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
#include "kit/Window.h"

namespace kit::core {
namespace {

constexpr int kNone = -1;   // no handle: kCanvas is -2, screens are positive

struct Layer {
    int scalePercent = 100;
    int samples = 4;
    glcore::RenderTarget draw;      // where the world is drawn
    glcore::RenderTarget resolved;  // the multisampled layer resolved, before scaling
    int owner = kNone;              // the draw target whose world is in the layer
    bool unflushed = false;         // drawn since it was last put into the owner
    int cleared = kNone;            // a target cleared with nothing drawn on it since
    bool clearPending = false;      // ... and not cleared in GL yet
    int staleDepth = kNone;         // a target whose clear the layer made unneeded but depth
    Color clearColor{0, 0, 0, 0};
};

Layer layer;

// Whether 3D goes straight into `target`. Screens are single-sampled, so at full scale they
// take the world themselves.
bool Direct(int target) {
    return layer.scalePercent >= 100 && (layer.samples <= 1 || target != kCanvas);
}

GLuint FramebufferOf(int target) {
    if (target == kCanvas) return GetCanvasFramebuffer();
    images::Image* image = images::Find(target);
    return image && images::EnsureFramebuffer(*image) ? image->target.fbo : 0;
}

// In pixels: the layer is a share of what the target really holds.
void TargetSize(int target, int* w, int* h) {
    GetCanvasPixels(w, h);
    if (const images::Image* image = images::Find(target)) {
        *w = image->width;
        *h = image->height;
    }
}

void FreeLayer() {
    glcore::FreeRenderTarget(layer.draw);
    glcore::FreeRenderTarget(layer.resolved);
}

// The layer sized for `target` at the current scale, cleared the way the target was.
bool PrepareLayer(int target) {
    int w = 0, h = 0;
    TargetSize(target, &w, &h);
    const int lw = std::max(1, static_cast<int>(std::lround(w * layer.scalePercent / 100.0)));
    const int lh = std::max(1, static_cast<int>(std::lround(h * layer.scalePercent / 100.0)));
    if (layer.draw.width != lw || layer.draw.height != lh) {
        FreeLayer();
        if (!glcore::MakeRenderTarget(layer.draw, lw, lh, layer.samples, true)) return false;
        // A layer of the target's size resolves straight into it.
        const bool scaled = lw != w || lh != h;
        if (layer.samples > 1 && scaled &&
            !glcore::MakeRenderTarget(layer.resolved, lw, lh, 1, false)) {
            FreeLayer();
            return false;
        }
    }
    const Color& c = layer.clearColor;
    glBindFramebuffer(GL_FRAMEBUFFER, layer.draw.fbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// Does the clear that was put off, now that `target` is used without the layer.
void ClearIfPending(int target) {
    if (layer.cleared != target || !layer.clearPending) return;
    ClearTarget(target, layer.clearColor, true);
    layer.clearPending = false;
    if (layer.staleDepth == target) layer.staleDepth = kNone;
}

// Scales the layer into its owner, replacing the owner's pixels.
void Composite() {
    GLuint into = FramebufferOf(layer.owner);
    if (!into) return;
    int w = 0, h = 0;
    TargetSize(layer.owner, &w, &h);
    const glcore::RenderTarget* from = &layer.draw;
    if (layer.resolved.fbo) {
        glcore::CopyColor(layer.draw, layer.resolved.fbo, layer.resolved.width,
                          layer.resolved.height);
        from = &layer.resolved;
    }
    glcore::CopyColor(*from, into, w, h);
}

// Makes the layer stand for `target`, which was cleared with nothing drawn since.
bool TakeOver(int target) {
    if (layer.owner != kNone) FlushWorld(layer.owner);
    if (!PrepareLayer(target)) {
        layer.owner = kNone;
        ClearIfPending(target);
        return false;
    }
    layer.owner = target;
    layer.cleared = kNone;
    // The composite replaces every pixel of the target but not its depth.
    if (layer.clearPending) layer.staleDepth = target;
    layer.clearPending = false;
    return true;
}

} // namespace

void StartWorldLayer(int samples) {
    layer = Layer{};
    layer.samples = samples;
}

void StopWorldLayer() {
    FreeLayer();
    layer = Layer{};
}

bool WorldTargetCleared(int target, Color color) {
    if (Direct(target)) return false;
    if (layer.cleared != target && layer.cleared != kNone) ClearIfPending(layer.cleared);
    if (layer.owner == target) layer.owner = kNone;
    layer.cleared = target;
    layer.clearPending = true;
    layer.clearColor = color;
    return true;
}

void FlushWorld(int target) {
    ClearIfPending(target);
    if (layer.owner != target || !layer.unflushed) return;
    Composite();
    layer.unflushed = false;
}

void DrawingOver(int target) {
    FlushWorld(target);
    if (layer.owner == target) layer.owner = kNone;
    if (layer.cleared == target) layer.cleared = kNone;
}

bool GetUnflushedWorld(int target, GLuint* texture, int* width, int* height) {
    if (layer.owner != target || !layer.unflushed || !layer.draw.texture) return false;
    *texture = layer.draw.texture;
    *width = layer.draw.width;
    *height = layer.draw.height;
    return true;
}

void ForgetWorld(int target) {
    if (layer.owner == target) layer.owner = kNone;
    if (layer.cleared == target) layer.cleared = kNone;
    if (layer.staleDepth == target) layer.staleDepth = kNone;
}

} // namespace kit::core

namespace kit {

int SetRenderQuality(int scalePercent, int samples) {
    using core::layer;
    if (scalePercent < 25 || scalePercent > 100 || (samples != 1 && samples != 2 && samples != 4))
        return -1;
    if (scalePercent == layer.scalePercent && samples == layer.samples) return 0;
    if (layer.owner != core::kNone) core::FlushWorld(layer.owner);
    if (layer.cleared != core::kNone) core::ClearIfPending(layer.cleared);
    if (layer.staleDepth != core::kNone)
        core::ClearTarget(layer.staleDepth, layer.clearColor, false);
    layer.owner = layer.cleared = layer.staleDepth = core::kNone;
    core::FreeLayer();
    layer.scalePercent = scalePercent;
    layer.samples = samples;
    return 0;
}

void GetRenderQuality(int* scalePercent, int* samples) {
    using core::layer;
    if (scalePercent) *scalePercent = layer.scalePercent;
    if (samples) *samples = layer.samples;
}

namespace gfx {

void BindWorldTarget() {
    using core::layer;
    const int target = GetDrawTarget();
    if (core::Direct(target)) return BindDrawTarget();
    if (layer.owner != target) {
        // The layer can stand for a target only from a clear on: it has nothing else in it.
        if (layer.cleared != target || !core::TakeOver(target)) {
            // Straight into the target, on a depth buffer of this frame.
            if (layer.staleDepth == target) {
                core::ClearTarget(target, layer.clearColor, false);
                layer.staleDepth = core::kNone;
            }
            return BindDrawTarget();
        }
    }
    layer.unflushed = true;
    glBindFramebuffer(GL_FRAMEBUFFER, layer.draw.fbo);
    glViewport(0, 0, layer.draw.width, layer.draw.height);
}

} // namespace gfx
} // namespace kit
