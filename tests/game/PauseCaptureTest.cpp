// The pause capture's file: Escape pressed often while the disk is slow keeps one picture
// waiting, and the file ends up holding the newest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "App/PauseCapture.h"
#include "kit/Graphics.h"
#include "kit/Handle.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

// The whole screen in a grey of its own every frame.
class ChangingScene : public SceneBase {
public:
    SceneBase* Update(float) override { return this; }
    void Draw() override
    {
        grey = static_cast<uint8_t>(grey + 10);
        kit::DrawRect(0, 0, 1920, 1080, kit::Color{grey, grey, grey, 255}, true);
    }
    uint8_t grey = 0;
};

TEST(PauseCaptureTest, PausingOftenKeepsOnePictureWaitingAndTheFileIsTheNewest)
{
    ChangingScene* scene = nullptr;
    HarnessOptions options;
    options.drawing = true;
    options.firstScene = [&scene] { return scene = new ChangingScene(); };
    GameHarness game(options);
    ASSERT_TRUE(game.Started());
    const std::string path = PauseCapturePath();
    std::filesystem::remove(path);

    // The writer stands still, as behind a slow disk, while the player pauses again and again.
    kit::HoldBackgroundSaves(true);
    size_t onePicture = 0;
    uint8_t newest = 0;
    for (int pause = 0; pause < 6; ++pause) {
        game.Step();
        newest = scene->grey;
        game.TapKey(kit::KEY_ESCAPE);   // opens over the frame just drawn
        ASSERT_EQ(game.Top(), game.Menu());
        game.TapKey(kit::KEY_ESCAPE);
        if (pause == 0) onePicture = kit::GetQueuedSaveBytes();
        EXPECT_LE(kit::GetQueuedSaveBytes(), onePicture) << "after pause " << pause;
    }
    EXPECT_GE(onePicture, size_t{1920} * 1080 * 3);
    kit::HoldBackgroundSaves(false);
    kit::WaitForBackgroundSaves();

    const int file = kit::LoadImage(path.c_str());
    ASSERT_NE(file, -1) << path;
    const Picture written = ReadScreen(file);
    kit::UnloadHandle(file);
    ASSERT_TRUE(written.Read());
    EXPECT_EQ(written.At(960, 540).r, newest);
}

} // namespace
