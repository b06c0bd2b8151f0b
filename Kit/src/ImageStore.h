// The records behind image and screen handles, shared by the 2D, filter and capture files.
#pragma once
#include "GlCore.h"

namespace kit::images {

struct Image {
    int width = 0, height = 0;
    bool screen = false;     // made by LoadScreen: has a depth buffer and is a draw target
    bool hasAlpha = true;    // false: alpha reads as 1 wherever the picture is sampled
    // Texture (bottom row first, as GL renders) and, once something draws into it, its
    // framebuffer. Both 0 when there is no GL context.
    glcore::RenderTarget target;
};

// The record of a live image or screen handle, else nullptr.
Image* Find(int handle);
// The framebuffer of an image, made on first use so filters can write into plain images.
bool EnsureFramebuffer(Image& image);
// Frees every image and screen (at shutdown).
void ReleaseAll();

} // namespace kit::images
