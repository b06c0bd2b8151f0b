// The real kit, started headless on the virtual clock for one test and stopped after it, with
// helpers to read pictures back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "kit/Kit.h"

namespace kittest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A picture read back from the kit: RGBA8, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Channels equal within `tolerance` (blending rounds differently across drivers).
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class HeadlessKit : public ::testing::Test {
protected:
    // Tests that need another start-up change the config before SetUp runs it.
    kit::Config config = [] {
        kit::Config c;
        c.title = "kit test";
        c.headless = true;
        c.virtualClock = true;
        c.audio = false;
        return c;
    }();

    void SetUp() override { ASSERT_EQ(kit::Init(config), 0); }
    void TearDown() override { kit::Shutdown(); }

    // Presents and reads the whole canvas back.
    static Picture PresentAndRead() {
        kit::Present();
        Picture picture{kit::GetCanvasWidth(), kit::GetCanvasHeight(), {}};
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
        EXPECT_EQ(kit::ReadCanvasPixels(picture.pixels.data()), 0);
        return picture;
    }

    static Picture ReadScreen(int screen) {
        Picture picture;
        EXPECT_EQ(kit::GetImageSize(screen, &picture.width, &picture.height), 0);
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * 4);
        EXPECT_EQ(kit::ReadScreenPixels(screen, picture.pixels.data()), 0);
        return picture;
    }

    // An image of one colour.
    static int SolidImage(int width, int height, kit::Color c) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return kit::LoadImageFromPixels(rgba.data(), width, height);
    }
};

} // namespace kittest
