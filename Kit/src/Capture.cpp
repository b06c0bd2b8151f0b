// Reading pictures back: the last presented frame (to memory or a PNG) and screens.
#include <algorithm>
#include <cstring>
#include <vector>

#include <stb_image_write.h>

#include "Core.h"
#include "GlCore.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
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
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GetResolvedFramebuffer());
    std::vector<uint8_t> rows = ReadRows(GetCanvasHeight(), x, top, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The canvas stands for a back buffer: what is shown is opaque.
    for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

} // namespace
} // namespace kit::core

namespace kit {

int SaveCanvasPng(int x1, int y1, int x2, int y2, const char* path) {
    if (!path || !glcore::HasContext()) return -1;
    x1 = std::clamp(x1, 0, GetCanvasWidth());
    x2 = std::clamp(x2, 0, GetCanvasWidth());
    y1 = std::clamp(y1, 0, GetCanvasHeight());
    y2 = std::clamp(y2, 0, GetCanvasHeight());
    if (x2 <= x1 || y2 <= y1) return -1;
    int width = x2 - x1, height = y2 - y1;
    std::vector<uint8_t> rgba = core::ReadCanvasArea(x1, y1, width, height);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &rgba[i], 3);
    return stbi_write_png(path, width, height, 3, rgb.data(), width * 3) ? 0 : -1;
}

int ReadCanvasPixels(uint8_t* rgba) {
    if (!rgba || !glcore::HasContext()) return -1;
    std::vector<uint8_t> rows = core::ReadCanvasArea(0, 0, GetCanvasWidth(), GetCanvasHeight());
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
