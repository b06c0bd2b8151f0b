// The cameras: the fixed view, and the first-person view at the player's position turned by
// the pointer's offset from the centre, the same for the same hand movement at any frame rate
// and window size.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Chara/FixedCamera.h"
#include "Chara/FpsCamera.h"
#include "Chara/Player.h"
#include "Menu/ParamButton.h"
#include "Kit3D.h"
#include "kit/Input.h"
#include "kit/Model.h"
#include "kit/Time.h"
#include "kit/Camera.h"
#include "kit/Testing.h"
#include "kit/Window.h"
#include "game/PlayerInEmptyWorld.h"
#include "support/GameHarness.h"
#include "support/SdlEvents.h"

namespace {

TEST(FixedCameraTest, LooksFromItsEyeAtItsTargetPoint)
{
    FixedCamera camera;
    EXPECT_EQ(camera.tag, ObjTag::Camera);
    EXPECT_EQ(camera.position, (Vec3{70, 6, 75}));
    EXPECT_EQ(camera.facing, (Vec3{-10, 10, 25}));
    EXPECT_EQ(camera.model, -1);
}

// The turn of one 60 Hz frame's pointer offset, at the default Sensitivity of 220.
float DefaultTurn(float offset) { return offset / 60.0f * kPi / 35.0f; }

class FpsCameraTest : public PlayerInEmptyWorld {
protected:
    void FrameWithPointer(int x, int y)
    {
        game.MoveMouse(x, y);
        game.Step();
    }
    void SetSensitivity(int value) { Settings::Get()->sensitivity = value; }
};

TEST_F(FpsCameraTest, SitsAtEyeHeightOverThePlayerAndHidesTheCursor)
{
    EXPECT_FALSE(kit::IsCursorEnabled());
    player->position = {5, 3, -7};
    game.Step();
    EXPECT_EQ(camera->position, (Vec3{5, 22.5f, -7}));
    // Untouched angles: yaw 0 and pitch -1.
    EXPECT_EQ(camera->facing, (Vec3{1, -1, 0}));
}

TEST_F(FpsCameraTest, TheOffsetFromTheCentreTurnsTheViewAndThePointerIsCentredAgain)
{
    // Right and down (positive offsets) lower yaw and pitch by offset / 60 * pi / (255 - 220),
    // whatever the frame time.
    FrameWithPointer(1060, 590);
    EXPECT_NEAR(camera->yaw, -DefaultTurn(100.0f), 1e-5f);
    EXPECT_NEAR(camera->pitch, -1.0f - DefaultTurn(50.0f), 1e-5f);
    EXPECT_NEAR(camera->facing.x, std::cos(camera->yaw), 1e-6f);
    EXPECT_NEAR(camera->facing.z, std::sin(camera->yaw), 1e-6f);
    int x = 0, y = 0;
    kit::GetMousePosition(&x, &y);
    EXPECT_EQ(x, 960);
    EXPECT_EQ(y, 540);

    // At the centre nothing turns.
    const float yaw = camera->yaw, pitch = camera->pitch;
    FrameWithPointer(960, 540);
    EXPECT_EQ(camera->yaw, yaw);
    EXPECT_EQ(camera->pitch, pitch);
}

TEST_F(FpsCameraTest, WithoutTheCaptureAReadingOutsideTheBandRepeatsTheLastAcceptedOffsets)
{
    // An absolute pointer stops at the window's edge; the band tells such a reading.
    sdlevents::PushWindowFocus(false);
    game.Step();
    ASSERT_FALSE(kit::IsMouseCaptured());
    struct Case {
        int x, y;
        bool accepted;
    };
    const Case cases[] = {
        {31, 1049, true}, {1889, 31, true}, {30, 540, false}, {960, 1050, false}, {1890, 540, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        FrameWithPointer(1000, 560);   // accepted: offsets 40, 20
        FrameWithPointer(c.x, c.y);
        EXPECT_EQ(camera->mouseOffsetX, c.accepted ? c.x - 960.0f : 40.0f);
        EXPECT_EQ(camera->mouseOffsetY, c.accepted ? c.y - 540.0f : 20.0f);
    }
}

TEST_F(FpsCameraTest, ACapturedFlickTurnsByAllOfItsMotionInEitherDirection)
{
    // A fast flick, or a slow frame with a high-resolution mouse: more than the band's width
    // of relative motion in one frame.
    ASSERT_TRUE(kit::IsMouseCaptured());
    const struct {
        int dx, dy;
    } flicks[] = {{1200, 0}, {-1200, 0}, {0, 700}, {0, -700}, {2500, -900}};
    for (const auto& flick : flicks) {
        SCOPED_TRACE(testing::Message() << flick.dx << ", " << flick.dy);
        const float yaw = camera->yaw, pitch = camera->pitch;
        sdlevents::PushMouseMotion(960, 540, flick.dx, flick.dy);
        game.Step();
        EXPECT_NEAR(camera->yaw - yaw, -DefaultTurn(static_cast<float>(flick.dx)), 1e-4f);
        EXPECT_NEAR(camera->pitch - pitch, -DefaultTurn(static_cast<float>(flick.dy)), 1e-4f);
        // The next frame without motion turns no more.
        const float yawAfter = camera->yaw, pitchAfter = camera->pitch;
        game.Step();
        EXPECT_EQ(camera->yaw, yawAfter);
        EXPECT_EQ(camera->pitch, pitchAfter);
    }
}

TEST_F(FpsCameraTest, SensitivityAtOrPast255StillTurnsTheSameWay)
{
    // The divisor 255 - s would be zero or negative: the camera holds what it reads below 255.
    for (int sensitivity : {245, 255, 300}) {
        SCOPED_TRACE(sensitivity);
        SetSensitivity(sensitivity);
        const float yaw = camera->yaw;
        FrameWithPointer(970, 540);
        EXPECT_TRUE(std::isfinite(camera->yaw));
        EXPECT_LT(camera->yaw, yaw);
        FrameWithPointer(960, 540);
    }
}

TEST_F(FpsCameraTest, EqualMouseMotionTurnsEquallyAtAnyFrameRateAndWindowSize)
{
    // 120 pixels right and 60 down, made over a tenth of a second, through SDL's own events.
    // Each event also carries the pointer's window position, as a desktop reports it.
    struct Case {
        int windowWidth, windowHeight;
        int framesPerSecond;
    };
    const Case cases[] = {{1920, 1080, 60}, {1920, 1080, 30}, {960, 540, 60}, {960, 540, 30}};
    ASSERT_TRUE(kit::IsMouseCaptured());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " wide, " << c.framesPerSecond
                                        << " frames a second");
        kit::SetWindowSize(c.windowWidth, c.windowHeight);
        game.Step();
        const float yaw = camera->yaw, pitch = camera->pitch;
        const int frames = c.framesPerSecond / 10;
        for (int frame = 1; frame <= frames; ++frame) {
            const int dx = 120 / frames, dy = 60 / frames;
            sdlevents::PushMouseMotion(c.windowWidth / 2 + dx * frame,
                                       c.windowHeight / 2 + dy * frame, dx, dy);
            // The other half of a 30 Hz frame's time.
            if (c.framesPerSecond == 30) kit::AdvanceVirtualClock(17);
            game.Step();
        }
        game.Step();
        // In a 1920-wide window, as 120 canvas pixels of offset in one 60 Hz frame.
        EXPECT_NEAR(camera->yaw - yaw, -DefaultTurn(120.0f), 1e-5f);
        EXPECT_NEAR(camera->pitch - pitch, -DefaultTurn(60.0f), 1e-5f);
    }
}

TEST_F(FpsCameraTest, WithoutAPlayerTheCameraRemovesItself)
{
    player->alive = false;
    game.Step();   // the player is removed at the end of this pass
    game.Step();   // the camera finds none and ends itself
    EXPECT_EQ(game.Objects()->FirstOfTag(ObjTag::Camera), nullptr);
}

TEST_F(FpsCameraTest, TheDefaultFieldOfViewIsTheKitsOwnProjectionAndTheTitleKeepsIt)
{
    // Where a few points land with the kit's projection as it starts, untouched by the game,
    // against where they land with the view each camera sets: equal to the last bit, so the
    // default leaves every picture as it was.
    const kit::Vec3 eye{1, 22.5f, 2}, target{40, 10, 20}, up{0, 1, 0};
    const kit::Vec3 points[] = {{40, 10, 20}, {30, 30, -10}, {60, 0, 40}};
    const auto project = [&] {
        kit::SetCamera(eye, target, up);
        std::vector<std::pair<float, float>> screen;
        for (const kit::Vec3& p : points) {
            float x = 0, y = 0;
            EXPECT_TRUE(kit::WorldToScreen(p, &x, &y));
            screen.emplace_back(x, y);
        }
        return screen;
    };
    kit::internal::ResetCamera();
    const auto untouched = project();

    camera->Draw();
    EXPECT_EQ(project(), untouched) << "first-person view at the default";
    Settings::Get()->fieldOfView = 90;
    camera->Draw();
    EXPECT_NE(project(), untouched);
    FixedCamera title;
    title.Draw();
    EXPECT_EQ(project(), untouched) << "the title's view after play at 90 degrees";
}

} // namespace
