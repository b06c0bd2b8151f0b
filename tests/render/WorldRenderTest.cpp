// A picture of the test world: the lit bedroom seen along +x with the door ahead, and the
// monologue being typed into the dark band at the bottom.
#include <gtest/gtest.h>

#include <string>

#include "game/WorldTestScene.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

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

    const Picture picture = ReadAndSaveCanvas(std::string(TAVOK_PICTURE_DIR) + "/world.png");
    ASSERT_TRUE(picture.Read());

    // The house is dark by design: a lamp behind the door and the walls just catching it.
    EXPECT_GT(picture.Mean(0, 100, picture.width, 700).Level(), 4.0f) << "the room is not black";
    // The band: near-black blue, with the typed row's light grey glyphs above its top edge.
    const Rgba band = picture.At(100, 1040);
    EXPECT_LT(band.r, 10);
    EXPECT_LT(band.g, 10);
    EXPECT_GT(band.b, 10);
    EXPECT_LT(band.b, 30);
    EXPECT_GT(picture.CountRedAbove(150, 620, 930, 1300, 956), 100) << "no typed text";
    EXPECT_EQ(picture.CountRedAbove(150, 1400, 930, 1900, 956), 0) << "the row runs on";
}

} // namespace
