// Pictures of every scene at its key moments, written to TAVOK_PICTURE_DIR for a person to
// look at, with the checks a person would make at a glance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Chara/FpsCamera.h"
#include "Map/Door.h"
#include "Object/BloomScreens.h"
#include "Object/ObjManager.h"
#include "Scene/Ending.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Window.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The house is dark by design (mean levels of 4 to 6 of 255); a black frame means 0.
constexpr float kNotBlack = 2.5f;

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Level() const { return (r + g + b) / 3.0f; }
};

// The last presented frame, saved under `name` and kept for the checks.
class Picture {
public:
    explicit Picture(const std::string& name) : rgba(static_cast<size_t>(kWidth) * kHeight * 4)
    {
        ok = kit::ReadCanvasPixels(rgba.data()) == 0;
        const std::string path = std::string(TAVOK_PICTURE_DIR) + "/" + name + ".png";
        kit::SaveCanvasPng(0, 0, kWidth, kHeight, path.c_str());
    }

    bool Read() const { return ok; }

    // Mean colour of the rectangle [x1, x2) x [y1, y2).
    Rgb Mean(int x1, int y1, int x2, int y2) const
    {
        Rgb sum;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
                sum.r += p[0];
                sum.g += p[1];
                sum.b += p[2];
            }
        }
        const float n = static_cast<float>((x2 - x1) * (y2 - y1));
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    Rgb Whole() const { return Mean(0, 0, kWidth, kHeight); }
    // Share of the rectangle's pixels where a channel differs from `other`'s by more than
    // `by` levels.
    float ShareDiffering(const Picture& other, int by, int x1, int y1, int x2, int y2) const
    {
        int differing = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
                for (size_t c = 0; c < 3; ++c) {
                    if (std::abs(rgba[at + c] - other.rgba[at + c]) > by) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        return static_cast<float>(differing) / static_cast<float>((x2 - x1) * (y2 - y1));
    }
    // The world above the text box's band and its gradient.
    Rgb World() const { return Mean(0, 0, kWidth, 740); }

private:
    std::vector<uint8_t> rgba;
    bool ok = false;
};

HarnessOptions Drawing(std::function<SceneBase*()> scene = CreateFirstScene,
                       QualityLevel quality = QualityLevel::High)
{
    HarnessOptions options;
    options.drawing = true;
    options.firstScene = std::move(scene);
    options.quality = quality;
    return options;
}

// Drawing a frame costs far more than running it: the game runs undrawn between pictures.
class DrawnGame : public GameHarness {
public:
    explicit DrawnGame(std::function<SceneBase*()> scene = CreateFirstScene,
                       QualityLevel quality = QualityLevel::High)
        : GameHarness(Drawing(std::move(scene), quality))
    {
        kit::SetDrawingEnabled(false);
    }
    ~DrawnGame() { kit::SetDrawingEnabled(true); }

    // Two drawn frames (the bloom settles on the second), then the picture of the last.
    Picture Snap(const std::string& name)
    {
        kit::SetDrawingEnabled(true);
        Step(2);
        Picture picture(name);
        kit::SetDrawingEnabled(false);
        return picture;
    }
};

// A play scene with an empty world passes straight on to the escape, as Load does.
SceneBase* EscapeByLoad()
{
    auto* play = new PlayScene();
    ObjManager::Get()->ClearAll();
    return play;
}

void ExpectTextBand(const Picture& picture)
{
    const Rgb band = picture.Mean(0, 1040, 300, 1080);
    EXPECT_NEAR(band.r, 0.0f, 3.0f);
    EXPECT_NEAR(band.g, 0.0f, 3.0f);
    EXPECT_NEAR(band.b, 20.0f, 3.0f) << "no text box band at the bottom";
}

TEST(ScenePictures, TitleShowsTheHouseTheTitleAndTheEntries)
{
    DrawnGame game;
    ASSERT_TRUE(game.Started());
    game.Step(60 * 4);   // the entries have faded in
    const Picture title = game.Snap("title");
    ASSERT_TRUE(title.Read());
    EXPECT_GT(title.Whole().Level(), kNotBlack) << "black";
    // The title picture stands out from the view beside it; so does the Play entry.
    const float besideTitle = title.Mean(700, 150, 1150, 350).Level();
    EXPECT_GT(std::abs(title.Mean(180, 150, 630, 350).Level() - besideTitle), 4.0f);
    const float besidePlay = title.Mean(400, 680, 560, 730).Level();
    EXPECT_GT(std::abs(title.Mean(125, 680, 285, 730).Level() - besidePlay), 4.0f);
}

TEST(ScenePictures, RoomWithTheMonologueAndThePauseMenuOverIt)
{
    DrawnGame game([] { return new RoomScene(); });
    ASSERT_TRUE(game.Started());
    game.Step(90);
    const Picture room = game.Snap("room_text_box");
    ASSERT_TRUE(room.Read());
    EXPECT_GT(room.World().Level(), kNotBlack) << "black";
    ExpectTextBand(room);

    // The capture behind the menu is taken from the last drawn frame.
    kit::SetDrawingEnabled(true);
    game.TapKey(kit::KEY_ESCAPE);
    game.Step(4);
    ASSERT_EQ(game.Top(), game.Menu());
    const Picture menu = game.Snap("pause_menu");
    ASSERT_TRUE(menu.Read());
    EXPECT_GT(menu.Whole().Level(), kNotBlack) << "black";
}

// The lower levels draw the world with fewer pixels; the text box's lines stay as sharp as at
// High, and the pause menu over them too.
TEST(ScenePictures, EachQualityLevelDrawsTheWorldSmallerAndTheTextSharp)
{
    const auto snapRoom = [](QualityLevel level, const std::string& name) {
        DrawnGame game([] { return new RoomScene(); }, level);
        game.Step(90);
        return game.Snap(name);
    };
    const Picture high = snapRoom(QualityLevel::High, "room_quality_high");
    ASSERT_TRUE(high.Read());
    for (auto [level, name] : {std::pair{QualityLevel::Medium, "room_quality_medium"},
                               std::pair{QualityLevel::Low, "room_quality_low"}}) {
        SCOPED_TRACE(name);
        const Picture picture = snapRoom(level, name);
        ASSERT_TRUE(picture.Read());
        EXPECT_GT(picture.World().Level(), kNotBlack) << "black";
        // The room is dark: its edges soften by a few levels only.
        EXPECT_GT(picture.ShareDiffering(high, 3, 0, 0, kWidth, 740), 0.0005f) << "full-size world";
        // The lines of the monologue, on the opaque band.
        EXPECT_LT(picture.ShareDiffering(high, 24, 600, 925, 1500, 1010), 0.01f) << "blurred text";
        ExpectTextBand(picture);
    }
}

TEST(ScenePictures, HouseChairRoomAndTheMan)
{
    DrawnGame game([] { return new PlayScene(); });
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);
    game.Step(60);
    const Picture house = game.Snap("house");
    ASSERT_TRUE(house.Read());
    EXPECT_GT(house.World().Level(), kNotBlack) << "black";
    ExpectTextBand(house);

    ASSERT_TRUE(pilot.ClickThroughText()) << pilot.Failure();
    ASSERT_TRUE(pilot.WalkTo({8, 0, 0})) << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);
    ASSERT_TRUE(pilot.WalkTo({30, 0, 0})) << pilot.Failure();
    ASSERT_TRUE(pilot.TurnToward({66, 0, 4})) << pilot.Failure();
    const Picture chairRoom = game.Snap("chair_room");
    ASSERT_TRUE(chairRoom.Read());
    EXPECT_GT(chairRoom.Whole().Level(), kNotBlack) << "black";

    ASSERT_TRUE(pilot.WalkThrough({{60, 0, 0}, {89, 0, 0}})) << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);
    ASSERT_TRUE(pilot.WalkThrough({{110, 0, 0}, {121, 0, 0}, {121, 0, 20}, {121, 0, 66}, {14, 0, 66}}))
        << pilot.Failure();
    pilot.UsePrompt();
    game.Step(60);
    ASSERT_TRUE(pilot.WalkThrough({{0, 0, 66}, {-22, 0, 66}, {-40, 0, 45}})) << pilot.Failure();
    ASSERT_TRUE(pilot.TurnToward({-55, 0, 30})) << pilot.Failure();
    const Picture man = game.Snap("man");
    ASSERT_TRUE(man.Read());
    EXPECT_GT(man.Whole().Level(), kNotBlack) << "black";
}

TEST(ScenePictures, ChaseWithTheGhostsRedLightThenTheGameOverFade)
{
    DrawnGame game(EscapeByLoad);
    ASSERT_TRUE(game.Started());
    Autopilot pilot(game);
    game.Step(60 * 8);   // the ghost has set off with its red light
    ASSERT_TRUE(pilot.TurnToward({0, 0, -45})) << pilot.Failure();
    const Picture chase = game.Snap("chase_red_light");
    ASSERT_TRUE(chase.Read());
    const Rgb lit = chase.Whole();
    EXPECT_GT(lit.Level(), kNotBlack) << "black";
    EXPECT_GT(lit.r, lit.g * 1.2f) << "no red light";

    ASSERT_TRUE(pilot.RunUntil(
        [&] {
            const ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
            return player && !player->visible;
        },
        60 * 30));
    const Picture caught = game.Snap("caught");
    game.Step(120);
    const Picture fading = game.Snap("game_over_fade");
    ASSERT_TRUE(fading.Read());
    EXPECT_LT(fading.Whole().Level(), caught.Whole().Level() * 0.7f) << "no fade to black";
}

TEST(ScenePictures, EndingInTheRoomWithTheEpilogue)
{
    DrawnGame game([] { return new Ending(); });
    ASSERT_TRUE(game.Started());
    game.Step(90);
    const Picture ending = game.Snap("ending");
    ASSERT_TRUE(ending.Read());
    EXPECT_GT(ending.World().Level(), kNotBlack) << "black";
    ExpectTextBand(ending);
}

TEST(ScenePictures, BloomOffDrawsNothingIntoTheBloomScreens)
{
    for (const bool bloomOn : {true, false}) {
        SCOPED_TRACE(bloomOn ? "bloom on" : "bloom off");
        DrawnGame game([] { return new RoomScene(); });
        ASSERT_TRUE(game.Started());
        if (!bloomOn) {
            game.TapKey(kit::KEY_ESCAPE);
            game.Click(820, 380);   // the Bloom toggle
            game.TapKey(kit::KEY_ESCAPE);
            ASSERT_NE(game.Top(), game.Menu());
        }
        game.Step(30);
        const Picture shown = game.Snap(bloomOn ? "room_bloom_on" : "room_bloom_off");
        const int sceneScreen = game.Objects()->Bloom().sceneScreen;
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        ASSERT_EQ(kit::ReadScreenPixels(sceneScreen, rgba.data()), 0);
        uint64_t sum = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        if (bloomOn)
            EXPECT_GT(sum, 0u) << "the world was not drawn through the bloom";
        else
            EXPECT_EQ(sum, 0u) << "the bloom screens were drawn with Bloom off";
        EXPECT_GT(shown.World().Level(), kNotBlack) << "black";
    }
}

} // namespace

namespace {

// Stands the player at `where` looking along `yaw` (radians, 0 = +x), nearly level.
void StandAndLook(GameHarness& game, Vec3 where, float yaw)
{
    ObjBase* player = game.Objects()->FirstOfTag(ObjTag::Player);
    auto* camera = dynamic_cast<FpsCamera*>(game.Objects()->FirstOfTag(ObjTag::Camera));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(camera, nullptr);
    player->position = where;
    camera->yaw = yaw;
    camera->pitch = -0.15f;
    kit::InjectMousePosition(960, 540);
}

TEST(ScenePictures, StageViewsOfTheHallTheLongHallAndTheGoalRoom)
{
    {
        DrawnGame game([] { return new PlayScene(); });
        ASSERT_TRUE(game.Started());
        game.Step(3);
        StandAndLook(game, Vec3{100.0f, 0.0f, 67.0f}, kPi);
        game.Step(2);
        const Picture hall = game.Snap("house_hall");
        ASSERT_TRUE(hall.Read());
        EXPECT_GT(hall.World().Level(), kNotBlack) << "black";
    }
    DrawnGame game(EscapeByLoad);
    ASSERT_TRUE(game.Started());
    game.Step(3);
    StandAndLook(game, Vec3{300.0f, 0.0f, 0.0f}, 0.0f);
    game.Step(2);
    const Picture longHall = game.Snap("escape_long_hall");
    ASSERT_TRUE(longHall.Read());
    EXPECT_GT(longHall.Whole().Level(), kNotBlack) << "black";

    // The last door opened, seen from just before it: the goal room glows white beyond.
    auto* lastDoor = dynamic_cast<Door*>(game.Objects()->NthOfTag(ObjTag::Furniture, 2));
    ASSERT_NE(lastDoor, nullptr);
    lastDoor->Open();
    StandAndLook(game, Vec3{740.0f, 0.0f, 0.0f}, 0.0f);
    game.Step(70);
    StandAndLook(game, Vec3{740.0f, 0.0f, 0.0f}, 0.0f);
    const Picture goal = game.Snap("escape_goal_room");
    ASSERT_TRUE(goal.Read());
    EXPECT_GT(goal.Mean(760, 300, 1160, 700).Level(), goal.Mean(0, 0, 300, 300).Level())
        << "the goal room does not stand out";
}

} // namespace
