/*
 * Drives the game for the long-running tests and measures what it leaves behind. A test takes a
 * starting scene from the list, builds a harness on it and steps it frame by frame, with either a
 * fixed input pattern or seeded random input. Both steppers set keys and mouse first and then run
 * one frame, passing on the harness's result so that the caller can stop when the game ends. The
 * counters read live objects and the process's memory, for comparison between rounds.
 */
#include "ScriptedRun.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "Object/ObjManager.h"
#include "Object/ObjTag.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"
#include "kit/Graphics.h"
#include "kit/Input.h"

const std::vector<SceneStart>& EveryScene()
{
    // Built on the first call and kept, so the returned reference stays valid. Tests compare
    // figures by position, so the order must not vary between calls.
    static const std::vector<SceneStart> scenes = {
        {"Title", [] { return new TitleScene(); }},
        {"Room", [] { return new RoomScene(); }},
        {"Play", [] { return new PlayScene(); }},
        {"Escape", [] { return new EscapeScene(); }},
        {"Ending", [] { return new Ending(); }},
    };
    return scenes;
}

bool StepScripted(GameHarness& game)
{
    // The input depends on the frame number alone, so a run can be repeated exactly. W is down for
    // frames 0 to 89 of every 120, while E and the left button go down for single frames, giving
    // separate presses.
    const int frame = game.FramesRun();
    game.SetKey(kit::KEY_W, frame % 120 < 90);
    game.SetKey(kit::KEY_E, frame % 30 == 0);
    game.MoveMouse(1400 + (frame % 60 < 30 ? 40 : -40), 1000);
    game.SetMouseButtons(frame % 20 == 0 ? kit::MOUSE_LEFT : 0);
    return game.Step();
}

bool RandomInput::Step(GameHarness& game)
{
    static constexpr std::array kKeys = {kit::KEY_W, kit::KEY_A, kit::KEY_S, kit::KEY_D,
                                         kit::KEY_E, kit::KEY_Q, kit::KEY_ESCAPE};
    std::uniform_int_distribution<int> percent(0, 99);
    for (int key : kKeys) {
        // Escape rarely, so that the pause menu does not swallow the run.
        const int chance = key == kit::KEY_ESCAPE ? 1 : 10;
        // A key not picked keeps its state, so presses last several frames. Each draw advances the
        // shared generator, so adding a key or reordering the draws changes the whole run for a
        // given seed.
        if (percent(random) < chance) game.SetKey(key, percent(random) < 50);
    }
    std::uniform_int_distribution<int> nudge(-60, 60);
    mouseX = std::clamp(mouseX + nudge(random), 0, 1919);
    mouseY = std::clamp(mouseY + nudge(random), 0, 1079);
    game.MoveMouse(mouseX, mouseY);
    game.SetMouseButtons(percent(random) < 5 ? kit::MOUSE_LEFT : 0);
    return game.Step();
}

int LiveObjectCount()
{
    const ObjManager* objects = ObjManager::Get();
    // With no object manager there is nothing to count, so this is zero rather than an error.
    if (!objects) return 0;
    int count = 0;
    for (ObjTag tag : TagOrder) count += objects->CountOfTag(tag);
    return count;
}

namespace {

long StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon stops a field from matching a longer name. For "VmRSS:   5120 kB", stol skips
        // the blanks and stops at the unit, giving 5120.
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

} // namespace

long ResidentKiB()
{
    // Memory freed but still held by the allocator (a thread's arena, the top of the heap) is
    // no leak: hand it back first, so only what is still in use is counted.
    kit::WaitForBackgroundSaves();
    malloc_trim(0);
    return StatusKiB("VmRSS");
}
// The kernel's high-water mark does not drop when memory is handed back, so it suits a report, not
// a leak check.
long PeakResidentKiB() { return StatusKiB("VmHWM"); }

// GCC defines the macro, while Clang answers through __has_feature, which is tested in a nested
// #if because other preprocessors cannot parse the call. Callers skip their memory limits when
// this is true, as the sanitizer holds on to freed memory.
bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}
