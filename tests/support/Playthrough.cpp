#include "support/Playthrough.h"

#include <gtest/gtest.h>

#include "Chara/GhostWalkGim.h"
#include "Map/Chair.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Input.h"

SceneBase* EscapeByLoad()
{
    auto* play = new PlayScene();
    ObjManager::Get()->ClearAll();
    return play;
}

namespace {

// The middle of the box of the entry labelled `label` on the menu's page shown; false, with
// the test failed, when the page has no such entry.
bool EntryCentre(GameHarness& game, const std::string& label, int* x, int* y)
{
    const SetUpBase* entry = game.Top() == game.Menu() ? game.Menu()->FindEntry(label) : nullptr;
    if (!entry) {
        ADD_FAILURE() << "no entry \"" << label << "\" on the pause menu's page shown";
        return false;
    }
    *x = static_cast<int>(entry->position.x) + entry->width / 2;
    *y = static_cast<int>(entry->position.y) + entry->height / 2;
    return true;
}

} // namespace

void ClickEntry(GameHarness& game, const std::string& label)
{
    int x = 0, y = 0;
    if (EntryCentre(game, label, &x, &y)) game.Click(x, y);
}

void DragParam(GameHarness& game, const std::string& label, int dx)
{
    int x = 0, y = 0;
    if (!EntryCentre(game, label, &x, &y)) return;
    game.MoveMouse(x, y);
    game.Step();
    game.SetMouseButtons(kit::MOUSE_LEFT);
    game.Step();
    game.MoveMouse(x + dx, y);
    game.Step();
    game.SetMouseButtons(0);
    game.Step();
}

void ChooseOnTitle(GameHarness& game, int x, int y)
{
    game.Step(10);
    game.Click(x, y);
}

void ChooseBackToTitle(GameHarness& game)
{
    game.TapKey(kit::KEY_ESCAPE);
    ClickEntry(game, "BackToTitle");
    game.Step(2);
}

bool RunTheEscape(GameHarness& game, Autopilot& pilot)
{
    // Weaving between the tables of the hall; the two shut doors are opened on the way.
    if (!pilot.WalkThrough({{40, 0, 0}, {55, 0, 0}, {170, 0, 0}})) return false;
    pilot.UsePrompt();
    game.Step(30);
    if (!pilot.WalkThrough({{187, 0, 0}, {206, 0, -3}, {226, 0, -3}, {236, 0, 3}, {375, 0, 3},
                            {385, 0, 0}, {495, 0, 0}, {510, 0, 11}, {530, 0, 11}, {545, 0, 1},
                            {625, 0, 3}, {640, 0, -5}, {660, 0, -5}, {742, 0, 0}}))
        return false;
    pilot.UsePrompt();
    game.Step(30);
    if (!pilot.WalkTo({759, 0, 0})) return false;
    // On into the goal room, which ends the chase itself once the player is well inside.
    for (int i = 0; i < 60 * 3 && !dynamic_cast<Ending*>(game.Top()); ++i)
        pilot.SteerFrame({800, 0, 0}, true);
    game.SetKey(kit::KEY_W, false);
    return true;
}

namespace {

std::string Stuck(const std::string& where, const Autopilot& pilot)
{
    return where + ": " + pilot.Failure();
}

// The room: the monologue holds the player still, then the bed.
std::string PlayTheRoom(GameHarness& game, Autopilot& pilot)
{
    game.Step(2);
    if (!pilot.ClickThroughText()) return Stuck("the room's monologue", pilot);
    if (!pilot.WalkTo({42, 0, 14})) return Stuck("to the bed", pilot);
    pilot.UsePrompt();
    if (!WaitForScene<PlayScene>(game)) return "the bed's fade did not lead to the house";
    return "";
}

// The house: its monologue, the first door, the chair room, the walking ghost, the man.
std::string PlayTheHouse(GameHarness& game, Autopilot& pilot)
{
    game.Step(2);
    if (!pilot.ClickThroughText()) return Stuck("the house's monologue", pilot);
    if (!pilot.WalkTo({8, 0, 0})) return Stuck("to the first door", pilot);
    pilot.UsePrompt();
    game.Step(60);
    const Chair* chair = FindObject<Chair>(game, ObjTag::Furniture);
    if (!pilot.WalkThrough({{22, 0, 0}, {60, 0, 0}})) return Stuck("into the chair room", pilot);
    if (!chair || chair->state != Chair::Moved) return "the chair did not move aside";
    // Back from the door at x 110: its leaf swings into this room.
    if (!pilot.WalkTo({89, 0, 0})) return Stuck("to the second door", pilot);
    pilot.UsePrompt();
    game.Step(60);

    // Round the corner the walking ghost sets off and vanishes behind the wall.
    if (!pilot.WalkThrough({{110, 0, 0}, {121, 0, 0}, {121, 0, 20}}))
        return Stuck("round the corner", pilot);
    const GhostWalkGim* ghost = FindObject<GhostWalkGim>(game, ObjTag::Ghost);
    if (!ghost || !ghost->walking) return "the walking ghost did not set off";
    if (!pilot.RunUntil([&] { return !game.Objects()->FirstOfTag(ObjTag::Ghost); }, 60 * 10))
        return "the walking ghost is still there";

    // Through the far door to the man.
    if (!pilot.WalkThrough({{121, 0, 66}, {14, 0, 66}})) return Stuck("to the far door", pilot);
    pilot.UsePrompt();
    game.Step(60);
    if (!pilot.WalkThrough({{0, 0, 66}, {-22, 0, 66}, {-45, 0, 36}})) return Stuck("to the man", pilot);
    if (!pilot.TurnToward({-55, 0, 30})) return Stuck("facing the man", pilot);
    pilot.UsePrompt();
    if (!pilot.RunUntil([&] { return game.Objects()->FirstOfTag(ObjTag::Remarks); }, 60 * 5))
        return "the man did not speak";
    if (!pilot.ClickThroughText()) return Stuck("the man's words", pilot);
    if (!WaitForScene<EscapeScene>(game, 60 * 20)) return "the man did not die";
    if (!game.Checkpoint()->scene) return "the escape started without a checkpoint";
    return "";
}

// The chase, won, and the epilogue.
std::string PlayTheEscapeAndEnding(GameHarness& game, Autopilot& pilot)
{
    game.Step(2);
    if (!RunTheEscape(game, pilot)) return Stuck("the escape", pilot);
    if (!WaitForScene<Ending>(game, 60)) return "the goal room did not end the chase";
    game.Step(2);
    if (!pilot.ClickThroughText()) return Stuck("the epilogue", pilot);
    if (!WaitForScene<TitleScene>(game, 5)) return "the epilogue did not lead to the title";
    return "";
}

} // namespace

std::string PlayTitleToTitle(GameHarness& game, Autopilot& pilot)
{
    if (!dynamic_cast<TitleScene*>(game.Top())) return "not on the title";
    ChooseOnTitle(game, kPlayX, kPlayY);
    if (!WaitForScene<RoomScene>(game)) return "Play did not leave the title";
    std::string failure = PlayTheRoom(game, pilot);
    if (failure.empty()) failure = PlayTheHouse(game, pilot);
    if (failure.empty()) failure = PlayTheEscapeAndEnding(game, pilot);
    return failure;
}
