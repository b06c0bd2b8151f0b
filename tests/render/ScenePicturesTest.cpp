// Pictures of every scene at its key moments, written to TAVOK_PICTURE_DIR for a person to
// look at, with the checks a person would make at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Chara/FpsCamera.h"
#include "Map/Chair.h"
#include "Map/Door.h"
#include "Map/Table.h"
#include "Object/BloomScreens.h"
#include "Object/ObjManager.h"
#include "Scene/Ending.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/Remarks.h"
#include "kit/Camera.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Testing.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"
#include "support/Picture.h"
#include "support/Playthrough.h"

namespace {

// The house is dark by design (mean levels of 4 to 6 of 255); a black frame means 0.
constexpr float kNotBlack = 2.5f;
// An object shown changes its own part of the picture by more than this, per channel.
constexpr float kSeen = 1.0f;

// The world above the text box's band and its gradient.
Rgb World(const Picture& picture) { return picture.Mean(0, 0, picture.width, 740); }

HarnessOptions Drawing(std::function<SceneBase*()> scene, QualityLevel quality)
{
    HarnessOptions options = HarnessOptions::StartingAt(std::move(scene), true);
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

    // Two drawn frames (the bloom settles on the second), then the picture of the last, saved
    // under `name`.
    Picture Snap(const std::string& name)
    {
        kit::SetDrawingEnabled(true);
        Step(2);
        Picture picture = ReadAndSaveCanvas(std::string(TAVOK_PICTURE_DIR) + "/" + name + ".png");
        kit::SetDrawingEnabled(false);
        return picture;
    }

    // How much `objects` change the picture just snapped (`shown`) around where `at` is seen:
    // the mean difference of the box of `half` pixels about its projection from the same view
    // without them. A missing model, or one drawn somewhere else, changes nothing there.
    float Presence(const Picture& shown, const std::vector<ObjBase*>& objects, Vec3 at, int half,
                   const std::string& name)
    {
        float x = 0, y = 0;
        if (!kit::WorldToScreen(at, &x, &y)) {
            ADD_FAILURE() << name << ": the object is behind the camera";
            return 0.0f;
        }
        for (ObjBase* object : objects) object->visible = false;
        const Picture hidden = Snap(name + "_without");
        for (ObjBase* object : objects) object->visible = true;
        const int x1 = std::max(0, int(x) - half), x2 = std::min(shown.width, int(x) + half);
        const int y1 = std::max(0, int(y) - half), y2 = std::min(shown.height, int(y) + half);
        if (!shown.Read() || !hidden.Read() || x1 >= x2 || y1 >= y2) {
            ADD_FAILURE() << name << ": nothing to compare at (" << x << ", " << y << ")";
            return 0.0f;
        }
        float sum = 0.0f;
        for (int py = y1; py < y2; ++py) {
            for (int px = x1; px < x2; ++px) {
                const Rgba a = shown.At(px, py), b = hidden.At(px, py);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        }
        return sum / (3.0f * float((x2 - x1) * (y2 - y1)));
    }
};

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
    EXPECT_GT(World(room).Level(), kNotBlack) << "black";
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

// The second page of the pause menu over the room, and the room's text at 150 %: for a
// person to look at, with the entries' labels clear of their boxes.
TEST(ScenePictures, TheMenusSecondPageAndTheLargestText)
{
    DrawnGame game([] { return new RoomScene(); });
    ASSERT_TRUE(game.Started());
    game.Step(3);
    kit::SetDrawingEnabled(true);
    game.TapKey(kit::KEY_ESCAPE);
    ClickEntry(game, "Accessibility");
    ASSERT_EQ(game.Menu()->page, 1);
    ClickEntry(game, "TextSize");   // to 125
    ClickEntry(game, "TextSize");   // and 150
    const Picture page = game.Snap("pause_menu_second_page");
    ASSERT_TRUE(page.Read());
    // Between each label's end and its box the blurred room shows through: no label runs on.
    for (int y : {240, 360, 480, 600}) {
        EXPECT_LT(page.Mean(770, y, 798, y + 45).Level(), 60.0f) << "label at y " << y;
    }
    for (int a = 0; a < kKeyActionCount; ++a) {
        const int y = 240 + 80 * a;
        EXPECT_LT(page.Mean(1250, y, 1278, y + 45).Level(), 60.0f) << "action at y " << y;
    }
    game.TapKey(kit::KEY_ESCAPE);   // back to the first page
    game.TapKey(kit::KEY_ESCAPE);
    ASSERT_NE(game.Top(), game.Menu());

    // The monologue typed again in a box made after the change.
    game.Objects()->FirstOfTag(ObjTag::Remarks)->alive = false;
    game.Objects()->Add(new Remarks(0));
    kit::SetDrawingEnabled(false);
    game.Step(40);
    const Picture text = game.Snap("room_text_150");
    ASSERT_TRUE(text.Read());
    ExpectTextBand(text);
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
        EXPECT_GT(World(picture).Level(), kNotBlack) << "black";
        // The room is dark: its edges soften by a few levels only.
        EXPECT_GT(picture.ShareDiffering(high, 3, 0, 0, picture.width, 740), 0.0005f)
            << "full-size world";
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
    EXPECT_GT(World(house).Level(), kNotBlack) << "black";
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
    ObjBase* chair = FindObject<Chair>(game, ObjTag::Furniture);
    ASSERT_NE(chair, nullptr);
    const Vec3 seat = chair->position + Vec3{0, 5, 0};
    EXPECT_GT(game.Presence(chairRoom, {chair}, seat, 40, "chair_room"), kSeen)
        << "no chair where it stands";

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
    ObjBase* theMan = game.Objects()->FirstOfTag(ObjTag::Man);
    ASSERT_NE(theMan, nullptr);
    EXPECT_GT(game.Presence(man, {theMan}, theMan->position + Vec3{0, 5, 0}, 40, "man"), kSeen)
        << "no man where he cries";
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
    EXPECT_GT(World(ending).Level(), kNotBlack) << "black";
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
            ClickEntry(game, "Bloom");
            game.TapKey(kit::KEY_ESCAPE);
            ASSERT_NE(game.Top(), game.Menu());
        }
        game.Step(30);
        const Picture shown = game.Snap(bloomOn ? "room_bloom_on" : "room_bloom_off");
        const Picture screen = ReadScreen(game.Objects()->Bloom().sceneScreen);
        ASSERT_TRUE(screen.Read());
        uint64_t sum = 0;
        for (size_t i = 0; i < screen.pixels.size(); i += 4)
            sum += screen.pixels[i] + screen.pixels[i + 1] + screen.pixels[i + 2];
        if (bloomOn)
            EXPECT_GT(sum, 0u) << "the world was not drawn through the bloom";
        else
            EXPECT_EQ(sum, 0u) << "the bloom screens were drawn with Bloom off";
        EXPECT_GT(World(shown).Level(), kNotBlack) << "black";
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
        EXPECT_GT(World(hall).Level(), kNotBlack) << "black";
        // The far door into the man's room, at the end of the hall.
        auto* farDoor = dynamic_cast<Door*>(game.Objects()->NthOfTag(ObjTag::Furniture, 3));
        ASSERT_NE(farDoor, nullptr);
        const Vec3 leaf = farDoor->position + Vec3{0, 15, 0};
        EXPECT_GT(game.Presence(hall, {farDoor}, leaf, 40, "house_hall"), kSeen)
            << "no door at the end of the hall";
    }
    DrawnGame game(EscapeByLoad);
    ASSERT_TRUE(game.Started());
    game.Step(3);
    StandAndLook(game, Vec3{300.0f, 0.0f, 0.0f}, 0.0f);
    game.Step(2);
    const Picture longHall = game.Snap("escape_long_hall");
    ASSERT_TRUE(longHall.Read());
    EXPECT_GT(longHall.Whole().Level(), kNotBlack) << "black";
    // The tables of the hall, seen by the torch: the one just ahead across the way.
    std::vector<ObjBase*> tables;
    for (int i = 0; ObjBase* object = game.Objects()->NthOfTag(ObjTag::Furniture, i); ++i)
        if (dynamic_cast<Table*>(object)) tables.push_back(object);
    ASSERT_EQ(tables.size(), size_t(Table::kCount));
    EXPECT_GT(game.Presence(longHall, tables, Vec3{340, 4, -8}, 40, "escape_long_hall"), kSeen)
        << "no table ahead";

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
