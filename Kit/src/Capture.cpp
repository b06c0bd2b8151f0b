// Reading pictures back: the last presented frame (to memory or a PNG) and screens.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Core.h"
#include "GlCore.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
#include "kit/Testing.h"
#include "kit/Window.h"

namespace kit::core {
namespace {

// Reads rows [top, top + height) of the bound read framebuffer, counted from the top, into
// RGBA8 rows top first.
std::vector<uint8_t> ReadRows(int targetHeight, int x, int top, int width, int height) {
    std::vector<uint8_t> bottomFirst(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, targetHeight - top - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&topFirst[row * y], &bottomFirst[row * (height - 1 - y)], row);
    return topFirst;
}

std::vector<uint8_t> ReadCanvasArea(int x, int top, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GetPresentedFramebuffer());
    std::vector<uint8_t> rows = ReadRows(GetCanvasHeight(), x, top, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The canvas stands for a back buffer: what is shown is opaque.
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

// The area (x1, y1)..(x2, y2) of the last presented frame, clipped to the canvas, as RGBA rows
// bottom first, as GL gives them. False when there is no frame or nothing is left of the area.
bool ReadCanvasAsIs(int x1, int y1, int x2, int y2, int* width, int* height,
                    std::vector<uint8_t>* rgba) {
    if (!glcore::HasContext()) return false;
    x1 = std::clamp(x1, 0, GetCanvasWidth());
    x2 = std::clamp(x2, 0, GetCanvasWidth());
    y1 = std::clamp(y1, 0, GetCanvasHeight());
    y2 = std::clamp(y2, 0, GetCanvasHeight());
    if (x2 <= x1 || y2 <= y1) return false;
    *width = x2 - x1;
    *height = y2 - y1;
    *rgba = ReadPresentedPixels(x1, GetCanvasHeight() - y2, *width, *height);
    return !rgba->empty();
}

} // namespace

std::vector<uint8_t> ReadPresentedPixels(int x, int bottom, int width, int height) {
    const GLuint fbo = GetPresentedFramebuffer();
    if (!fbo) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return rgba;
}

} // namespace kit::core

namespace kit {

int SaveCanvasPng(int x1, int y1, int x2, int y2, const char* path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!path || !core::ReadCanvasAsIs(x1, y1, x2, y2, &width, &height, &rgba)) return -1;
    return core::WriteOpaquePng(path, width, height, rgba) ? 0 : -1;
}

int SaveCanvasPngInBackground(int x1, int y1, int x2, int y2, const char* path) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Only the read is done here; turning the rows into the file's is the writer's work.
    if (!path || !core::ReadCanvasAsIs(x1, y1, x2, y2, &width, &height, &rgba)) return -1;
    core::QueuePngWrite(path, width, height, std::move(rgba));
    return 0;
}

void WaitForBackgroundSaves() { core::WaitForPngWrites(); }

int ReadCanvasPixels(uint8_t* rgba) {
    if (!rgba || !glcore::HasContext()) return -1;
    std::vector<uint8_t> rows = core::ReadCanvasArea(0, 0, GetCanvasWidth(), GetCanvasHeight());
    std::memcpy(rgba, rows.data(), rows.size());
    return 0;
}

int ReadDrawnCanvasPixels(uint8_t* rgba, int* width, int* height) {
    if (!width || !height || !glcore::HasContext()) return -1;
    core::GetCanvasPixels(width, height);
    if (!rgba) return 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, core::GetResolvedFramebuffer());
    std::vector<uint8_t> rows = core::ReadRows(*height, 0, 0, *width, *height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::memcpy(rgba, rows.data(), rows.size());
    return 0;
}

int ReadScreenPixels(int screen, uint8_t* rgba) {
    images::Image* image = images::Find(screen);
    if (!rgba || !image || !images::EnsureFramebuffer(*image)) return -1;
    core::FlushWorld(screen);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, image->target.fbo);
    std::vector<uint8_t> rows = core::ReadRows(image->height, 0, 0, image->width, image->height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (!image->hasAlpha)
        for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    std::memcpy(rgba, rows.data(), rows.size());
    return 0;
}

} // namespace kit
