// A picture of the test world: the lit bedroom seen along +x with the door ahead, and the
// monologue being typed into the dark band at the bottom.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/WorldTestScene.h"
#include "kit/Graphics.h"
#include "support/GameHarness.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Picture {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kWidth * kHeight * 4);
    const uint8_t* At(int x, int y) const { return &rgba[(y * kWidth + x) * 4]; }
    // Mean of r, g and b over a box.
    double MeanLevel(int x1, int y1, int x2, int y2) const
    {
        double sum = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) sum += At(x, y)[0] + At(x, y)[1] + At(x, y)[2];
        return sum / (3.0 * (x2 - x1) * (y2 - y1));
    }
    int CountBrighterThan(int level, int x1, int y1, int x2, int y2) const
    {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) count += At(x, y)[0] > level;
        return count;
    }
};

TEST(WorldRender, TheRoomIsLitAndTheTextBoxTypesAtTheBottom)
{
    WorldTestScene* scene = nullptr;
    HarnessOptions options;
    options.drawing = true;
    options.firstScene = [&scene] { return scene = new WorldTestScene(); };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step();
    scene->camera->pitch = -0.15f;   // look ahead, a little down, rather than at the floor
    game.Step(14);                   // fourteen of line 0's fifteen pairs

    const std::string path = std::string(TAVOK_PICTURE_DIR) + "/world.png";
    ASSERT_EQ(kit::SaveCanvasPng(0, 0, kWidth, kHeight, path.c_str()), 0);
    Picture picture;
    ASSERT_EQ(kit::ReadCanvasPixels(picture.rgba.data()), 0);

    // The house is dark by design: a lamp behind the door and the walls just catching it.
    EXPECT_GT(picture.MeanLevel(0, 100, kWidth, 700), 4.0) << "the room is not black";
    // The band: near-black blue, with the typed row's light grey glyphs above its top edge.
    const uint8_t* band = picture.At(100, 1040);
    EXPECT_LT(band[0], 10);
    EXPECT_LT(band[1], 10);
    EXPECT_GT(band[2], 10);
    EXPECT_LT(band[2], 30);
    EXPECT_GT(picture.CountBrighterThan(150, 620, 930, 1300, 956), 100) << "no typed text";
    EXPECT_EQ(picture.CountBrighterThan(150, 1400, 930, 1900, 956), 0) << "the row runs on";
}

} // namespace
