// The real kit, started headless on the virtual clock for one test and stopped after it, with
// helpers to read pictures back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"
#include "support/Picture.h"

namespace kittest {

using ::Near;
using ::Picture;
using ::Rgba;

class HeadlessKit : public ::testing::Test {
protected:
    // Tests that need another start-up change the config before SetUp runs it.
    kit::Config config = [] {
        kit::Config c;
        c.title = "kit test";
        c.headless = true;
        c.audio = false;
        return c;
    }();

    void SetUp() override
    {
        kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = false});
        ASSERT_EQ(kit::Init(config), 0);
    }
    void TearDown() override { kit::Shutdown(); }

    // Presents and reads the whole canvas back.
    static Picture PresentAndRead() {
        kit::Present();
        Picture picture = ReadCanvas();
        EXPECT_TRUE(picture.Read());
        return picture;
    }

    static Picture ReadScreen(int screen) {
        Picture picture = ::ReadScreen(screen);
        EXPECT_TRUE(picture.Read());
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
