// The canvas (with the frame it was last presented as) and the current draw target. The canvas
// itself is never multisampled: a multisampled world is drawn into the world layer and
// resolved into it, and 2D needs no samples. The game draws in the canvas's coordinates
// (1920 x 1080); its pixels are as many as the window shows it with, never more, so a smaller
// window costs fewer pixels and no scaling pass when the frame is shown.
#include <algorithm>

#include "Core.h"
#include "Gfx.h"
#include "GlCore.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
#include "kit/Window.h"

namespace kit::core {
namespace {

glcore::RenderTarget canvas;     // what the game draws into
glcore::RenderTarget resolved;   // the last presented frame
glcore::RenderTarget presented;  // ... at the canvas's coordinate size, when that differs
bool presentedStale = true;
int drawTarget = kCanvas;
Color clearColor{0, 0, 0, 0};

} // namespace

namespace {

int SupportedSamples(int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    return samples > maxSamples ? maxSamples : samples;
}

} // namespace

bool StartCanvas(int width, int height, int samples) {
    drawTarget = kCanvas;
    StartWorldLayer(SupportedSamples(samples));
    if (!glcore::MakeRenderTarget(canvas, width, height, 1, true)) return false;
    if (glcore::MakeRenderTarget(resolved, width, height, 1, false)) return true;
    glcore::FreeRenderTarget(canvas);
    return false;
}

GLuint GetCanvasFramebuffer() { return canvas.fbo; }

void StopCanvas() {
    StopWorldLayer();
    glcore::FreeRenderTarget(canvas);
    glcore::FreeRenderTarget(resolved);
    glcore::FreeRenderTarget(presented);
    drawTarget = kCanvas;
}

void FitCanvas(int width, int height) {
    width = std::clamp(width, 1, GetCanvasWidth());
    height = std::clamp(height, 1, GetCanvasHeight());
    if (width == canvas.width && height == canvas.height) return;
    glcore::RenderTarget newCanvas, newResolved;
    if (!glcore::MakeRenderTarget(newCanvas, width, height, 1, true)) return;
    if (!glcore::MakeRenderTarget(newResolved, width, height, 1, false)) {
        glcore::FreeRenderTarget(newCanvas);
        return;
    }
    // The last presented frame stays readable until the next one.
    glcore::CopyColor(resolved, newResolved.fbo, width, height);
    glcore::FreeRenderTarget(canvas);
    glcore::FreeRenderTarget(resolved);
    canvas = newCanvas;
    resolved = newResolved;
    presentedStale = true;
}

void GetCanvasPixels(int* w, int* h) {
    *w = canvas.width;
    *h = canvas.height;
}

void ResolveCanvas() {
    glcore::CopyColor(canvas, resolved.fbo, resolved.width, resolved.height);
    presentedStale = true;
}

unsigned GetResolvedFramebuffer() { return resolved.fbo; }

unsigned GetPresentedFramebuffer() {
    const int w = GetCanvasWidth(), h = GetCanvasHeight();
    if (resolved.width == w && resolved.height == h) return resolved.fbo;
    if (!presentedStale) return presented.fbo;
    if (presented.width != w || presented.height != h) {
        glcore::FreeRenderTarget(presented);
        if (!glcore::MakeRenderTarget(presented, w, h, 1, false)) return 0;
    }
    glcore::CopyColor(resolved, presented.fbo, w, h);
    presentedStale = false;
    return presented.fbo;
}

void ClearTarget(int target, Color c, bool colorToo) {
    const int current = drawTarget;
    drawTarget = target;
    gfx::BindDrawTarget();
    drawTarget = current;
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClearDepth(1.0);
    glClear((colorToo ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
}

void ResetDrawTargetIfReleased(int handle) {
    ForgetWorld(handle);
    if (drawTarget == handle) drawTarget = kCanvas;
}

} // namespace kit::core

namespace kit {

int SetDrawTarget(int screenOrCanvas) {
    if (screenOrCanvas != kCanvas) {
        const images::Image* image = images::Find(screenOrCanvas);
        if (!image || !image->screen) return -1;
    }
    core::drawTarget = screenOrCanvas;
    return 0;
}

int GetDrawTarget() { return core::drawTarget; }

void SetClearColor(Color c) { core::clearColor = c; }

void ClearDrawTarget() {
    if (!gfx::Ready()) return;
    // Below full scale the clear waits: a world drawn next replaces every pixel anyway.
    if (!core::WorldTargetCleared(core::drawTarget, core::clearColor))
        core::ClearTarget(core::drawTarget, core::clearColor, true);
}

namespace gfx {

void BindDrawTarget() {
    int w = 0, h = 0;
    GetDrawTargetPixels(&w, &h);
    GLuint fbo = core::canvas.fbo;
    if (const images::Image* image = images::Find(core::drawTarget)) fbo = image->target.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
}

void GetDrawTargetPixels(int* w, int* h) {
    if (core::drawTarget == kCanvas) return core::GetCanvasPixels(w, h);
    GetDrawTargetSize(w, h);
}

void GetDrawTargetScale(double* sx, double* sy) {
    int w = 0, h = 0, pw = 0, ph = 0;
    GetDrawTargetSize(&w, &h);
    GetDrawTargetPixels(&pw, &ph);
    *sx = static_cast<double>(pw) / w;
    *sy = static_cast<double>(ph) / h;
}

void GetDrawTargetSize(int* w, int* h) {
    int width = GetCanvasWidth(), height = GetCanvasHeight();
    if (const images::Image* image = images::Find(core::drawTarget)) {
        width = image->width;
        height = image->height;
    }
    if (w) *w = width;
    if (h) *h = height;
}

} // namespace gfx
} // namespace kit
