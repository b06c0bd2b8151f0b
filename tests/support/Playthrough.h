// The story played by keyboard and mouse alone, shared by the story tests and the runs that
// play it again and again.
#pragma once
#include <string>

#include "Object/ObjManager.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"

// The title's entries, in canvas pixels.
inline constexpr int kPlayX = 200, kPlayY = 705;
inline constexpr int kLoadX = 200, kLoadY = 785;
inline constexpr int kExitX = 200, kExitY = 865;
// The fades take about 3.2 s; the sounds they wait on are a few seconds at most.
inline constexpr int kHandOverFrames = 60 * 12;

template <typename SceneType> bool WaitForScene(GameHarness& game, int frames = kHandOverFrames)
{
    for (int i = 0; i < frames && !dynamic_cast<SceneType*>(game.Top()); ++i) {
        if (!game.Step()) return false;
    }
    return dynamic_cast<SceneType*>(game.Top()) != nullptr;
}

template <typename T> T* FindObject(GameHarness& game, ObjTag tag)
{
    for (int i = 0; ObjBase* object = game.Objects()->NthOfTag(tag, i); ++i) {
        if (auto* found = dynamic_cast<T*>(object)) return found;
    }
    return nullptr;
}

// A play scene with an empty world passes straight on to a new escape and makes it the
// checkpoint, as Load does: the way to start a game at the escape.
SceneBase* EscapeByLoad();

// In the pause menu, on the page shown: clicks the entry labelled `label` in the middle of its
// box, where the menu itself places it. A label the page does not show fails the test.
void ClickEntry(GameHarness& game, const std::string& label);
// The same for a value entry: presses on its box and drags it sideways by `dx` (one unit per
// pixel).
void DragParam(GameHarness& game, const std::string& label, int dx);
// On the title: lets the entries appear, then clicks at (x, y).
void ChooseOnTitle(GameHarness& game, int x, int y);
// Opens the pause menu with Escape, chooses "BackToTitle" and runs the frames after it.
void ChooseBackToTitle(GameHarness& game);
// Through the escape's hall of tables and its doors into the goal room; false when the
// player got stuck on the way.
bool RunTheEscape(GameHarness& game, Autopilot& pilot);
// From the title through the room, the house, the chase and the epilogue back to the title.
// "" once the title is reached again, else the first thing that went wrong.
std::string PlayTitleToTitle(GameHarness& game, Autopilot& pilot);
