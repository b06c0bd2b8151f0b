// Image and screen handles: loading, sizes, release, and the textures other modules draw.
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include <stb_image.h>

#include "Core.h"
#include "Gfx.h"
#include "Handles.h"
#include "ImageStore.h"
#include "kit/Graphics.h"
#include "kit/Window.h"

namespace kit::images {
namespace {

std::unordered_map<int, Image>& Store() {
    static std::unordered_map<int, Image> store;
    return store;
}

// A corrupt header may claim any size; nothing the game loads comes near these.
constexpr int kMaxSide = 16384;
// This is 67,108,864 pixels: 8192 x 8192 just passes, while 16384 x 16384 is refused though each
// side is within kMaxSide.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

bool SizeAcceptable(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // Widened before multiplying, so the product is computed in 64 bits.
    if (static_cast<long long>(width) * height > kMaxPixels) return false;
    // Without a context there is no driver limit to ask for, and only the fixed limits apply.
    return !glcore::HasContext() || (width <= glcore::MaxTextureSize() &&
                                     height <= glcore::MaxTextureSize());
}

// GL keeps the bottom row first; callers hand pictures top row first.
std::vector<uint8_t> FlipRows(const uint8_t* rgba, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(row * height);
    // With height 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[row * (height - 1 - y)], rgba + row * y, row);
    return flipped;
}

int Register(const Image& image) {
    int handle = handles::New(handles::Kind::Image);
    Store()[handle] = image;
    return handle;
}

} // namespace

// The pointer leads into the map. Adding other images does not move it, but releasing this one
// ends it, so don't keep it across a release.
Image* Find(int handle) {
    if (handles::KindOf(handle) != handles::Kind::Image) return nullptr;
    auto it = Store().find(handle);
    return it == Store().end() ? nullptr : &it->second;
}

bool EnsureFramebuffer(Image& image) {
    // Images made without a context have no texture to attach, so they fail here before GL is
    // touched.
    if (!glcore::HasContext() || !image.target.texture) return false;
    return glcore::AttachFramebuffer(image.target);
}

void ReleaseAll() {
    for (auto& [handle, image] : Store()) {
        if (glcore::HasContext()) glcore::UnloadRenderTarget(image.target);
        // Forget changes the handle table and not this map, so the loop's iterators stay valid;
        // the map itself is emptied afterwards.
        handles::Forget(handle);
    }
    Store().clear();
}

} // namespace kit::images

namespace kit {

using images::Image;

int LoadImageFromPixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || !images::SizeAcceptable(width, height)) return -1;
    Image image;
    image.width = width;
    image.height = height;
    // Without a context only the size is recorded: the handle is still valid and GetImageSize
    // answers, but GetImageTexture returns false.
    if (glcore::HasContext()) {
        std::vector<uint8_t> flipped = images::FlipRows(rgba, width, height);
        image.target.texture = glcore::LoadTexture(width, height, flipped.data());
        image.target.width = width;
        image.target.height = height;
    }
    return images::Register(image);
}

int LoadImageFromCanvas() {
    if (!glcore::HasContext()) return -1;
    // Read back and uploaded: on a software renderer that costs a fraction of a copy between
    // framebuffers, and a GPU stalls for the capture's PNG in the same frame anyway.
    const std::vector<uint8_t> pixels =
        core::ReadPresentedPixels(0, 0, GetCanvasWidth(), GetCanvasHeight());
    if (pixels.empty()) return -1;
    Image image;
    image.width = GetCanvasWidth();
    image.height = GetCanvasHeight();
    image.hasAlpha = false;   // what was shown is opaque
    // Both keep the bottom row first.
    image.target.texture = glcore::LoadTexture(image.width, image.height, pixels.data());
    if (!image.target.texture) return -1;
    image.target.width = image.width;
    image.target.height = image.height;
    return images::Register(image);
}

int LoadImageFromMemory(const void* data, int size) {
    if (!data || size <= 0) return -1;
    int width = 0, height = 0, channels = 0;
    auto bytes = static_cast<const stbi_uc*>(data);
    // Only the header is read at this point, so an oversized claim is refused before the decoder
    // allocates memory for it.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels) ||
        !images::SizeAcceptable(width, height))
        return -1;
    // The final 4 asks for RGBA whatever the file holds, which is the layout LoadImageFromPixels
    // expects; `channels` still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &width,
                                            &height, &channels, 4);
    if (!pixels) return -1;
    int handle = LoadImageFromPixels(pixels, width, height);
    // The decoded pixels can go at once, since LoadImageFromPixels works from a flipped copy and
    // keeps no pointer to them.
    stbi_image_free(pixels);
    return handle;
}

int LoadImage(const char* path) {
    if (!path) return -1;
    FILE* file = std::fopen(path, "rb");
    if (!file) return -1;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // The decoder takes its size as an int, so reading stops before the total would no longer
        // fit the cast below.
        if (bytes.size() + got > static_cast<size_t>(std::numeric_limits<int>::max())) {
            std::fclose(file);
            return -1;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    // An empty file arrives with size 0 and is turned down there with -1.
    return LoadImageFromMemory(bytes.data(), static_cast<int>(bytes.size()));
}

int GetImageSize(int image, int* width, int* height) {
    const Image* found = images::Find(image);
    if (!found) return -1;
    // Either pointer may be null when the caller wants only one side.
    if (width) *width = found->width;
    if (height) *height = found->height;
    return 0;
}

int LoadScreen(int width, int height, bool withAlpha) {
    if (!images::SizeAcceptable(width, height)) return -1;
    Image image;
    image.width = width;
    image.height = height;
    image.screen = true;
    image.hasAlpha = withAlpha;
    if (glcore::HasContext()) {
        // One sample gives the screen a texture that can be drawn like an image, and the last
        // argument adds the depth buffer that 3D drawing needs. On failure no handle has been
        // registered yet.
        if (!glcore::LoadRenderTarget(image.target, width, height, 1, true)) return -1;
        if (!withAlpha) {
            glBindTexture(GL_TEXTURE_2D, image.target.texture);
            // The swizzle changes only what sampling returns: alpha reads as 1, whatever drawing
            // has stored in the texture.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
    }
    return images::Register(image);
}

namespace internal {

int ReleaseImage(int handle) {
    Image* image = images::Find(handle);
    if (!image) return -1;
    // Done while the record and its framebuffer still exist, before the GL objects behind a
    // possible current draw target are deleted.
    core::ResetDrawTargetIfReleased(handle);
    if (glcore::HasContext()) glcore::UnloadRenderTarget(image->target);
    // This ends the record `image` points to, so it comes after the last use of that pointer.
    images::Store().erase(handle);
    handles::Forget(handle);
    return 0;
}

} // namespace internal

namespace gfx {

bool GetImageTexture(int image, unsigned* texture, int* w, int* h) {
    const Image* found = images::Find(image);
    // The outputs are left untouched on failure, so callers must check the result before using
    // them.
    if (!found || !found->target.texture) return false;
    if (texture) *texture = found->target.texture;
    if (w) *w = found->width;
    if (h) *h = found->height;
    return true;
}

} // namespace gfx
} // namespace kit
