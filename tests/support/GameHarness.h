// Runs the whole game on the headless kit, one 60 Hz frame at a time on the virtual clock,
// with injected keyboard and mouse.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include "App/Application.h"
#include "App/CheckpointSlot.h"
#include "Menu/PauseMenu.h"
#include "Menu/Quality.h"
#include "Object/ObjManager.h"

struct HarnessOptions {
    bool drawing = false;   // off for logic-only runs
    SceneFactory firstScene = CreateFirstScene;
    // Fixed, so pictures and runs do not depend on how fast this machine draws; none keeps
    // what the settings file says.
    std::optional<QualityLevel> quality = QualityLevel::High;
    // The settings file read at start and written when the pause menu closes; none by default.
    std::optional<std::string> settingsPath;
    // The checkpoint file read at start and written when the escape starts; none by default.
    std::optional<std::string> checkpointPath;
    // The run's seed (the blinking lamps): fixed, so that a run repeats exactly.
    uint32_t seed = 1;

    // A game whose first scene registers nothing and loads nothing: for tests that look at
    // the spine alone.
    static HarnessOptions EmptyWorld();
    // A game that starts at `scene` instead of the title.
    static HarnessOptions StartingAt(SceneFactory scene, bool drawing = false);
};

class GameHarness {
public:
    GameHarness() : GameHarness(HarnessOptions{}) {}
    explicit GameHarness(const HarnessOptions& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Whether the Application's Setup succeeded.
    bool Started() const { return started; }

    // Advances the clock by one frame (17, 17, 16 ms in turn) and runs it. False once the
    // game loop has ended.
    bool Step();
    // Up to `frames` frames; false if the loop ended on the way.
    bool Step(int frames);
    // One frame that lasts `ms` on the clock: a display of another rate, or a hitch.
    bool StepOf(int ms);
    // Calls `watcher` after every frame from now on: for tests that look at each frame of a
    // long run played by others' helpers.
    void WatchFrames(std::function<void()> watcher) { frameWatcher = std::move(watcher); }

    void SetKey(int key, bool down);
    // Key down for one frame, then up for one frame.
    void TapKey(int key);
    void MoveMouse(int x, int y);
    void SetMouseButtons(int buttons);
    // Left button down over (x, y) for one frame, then up for one frame.
    void Click(int x, int y);

    Application& App() { return app; }
    const SceneStack& Scenes() const { return app.GetSceneStack(); }
    SceneBase* Top() const { return Scenes().empty() ? nullptr : Scenes().back(); }
    CheckpointSlot* Checkpoint() const { return CheckpointSlot::Get(); }
    ObjManager* Objects() const { return ObjManager::Get(); }
    PauseMenu* Menu() const { return PauseMenu::Get(); }
    int FramesRun() const { return frames; }

private:
    Application app;
    bool started = false;
    int frames = 0;
    std::function<void()> frameWatcher;
};
