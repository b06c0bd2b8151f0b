/*
 * Sets up a game under test conditions, then drives it frame by frame. Each frame goes through
 * StepOf, which moves the virtual clock, runs the Application once and calls the watcher. The
 * input methods only inject state, which the following frames see until it is changed, so TapKey
 * and Click run one frame with the input down and another with it up.
 */
#include "support/GameHarness.h"

#include <utility>

#include "App/RunSeed.h"
#include "Menu/Settings.h"
#include "kit/Input.h"
#include "kit/Testing.h"

namespace {

// Runs the object passes over whatever a test registers, and stays.
class EmptyScene : public SceneBase {
public:
    SceneBase* Update(float dt) override
    {
        ObjManager::Get()->UpdateAll(dt);
        return this;
    }
    void Draw() override { ObjManager::Get()->DrawAll(); }
};

} // namespace

HarnessOptions HarnessOptions::EmptyWorld()
{
    HarnessOptions options;
    options.firstScene = [] { return new EmptyScene(); };
    return options;
}

HarnessOptions HarnessOptions::StartingAt(SceneFactory scene, bool drawing)
{
    HarnessOptions options;
    options.drawing = drawing;
    options.firstScene = std::move(scene);
    return options;
}

GameHarness::GameHarness(const HarnessOptions& options)
{
    // Injected input lives in the kit and not in this object, so anything still held from before
    // is dropped first.
    kit::ClearInjectedInput();
    kit::Config config = Application::DefaultConfig();
    config.headless = true;
    config.drawing = options.drawing;
    if (options.settingsPath) app.SetSettingsPath(*options.settingsPath);
    if (options.checkpointPath) app.SetCheckpointPath(*options.checkpointPath);
    SetRunSeed(options.seed);
    // Applies to the next kit start, so it has to come before Setup.
    kit::SetNextInitTestConfig({.virtualClock = true, .loopbackAudio = true});
    started = app.Setup(config, options.firstScene) == 0;
    // Set after Setup so that it overrides the quality read from the settings file.
    if (options.quality) Settings::Get()->quality = *options.quality;
}

GameHarness::~GameHarness()
{
    app.Shutdown();
    kit::ClearInjectedInput();
}

bool GameHarness::Step()
{
    // 17 + 17 + 16 ms: three frames in 50 ms, 60 a second.
    return StepOf(frames % 3 == 2 ? 16 : 17);
}

bool GameHarness::StepOf(int ms)
{
    kit::AdvanceVirtualClock(ms);
    ++frames;
    const bool running = app.Frame();
    // Runs for the frame that ends the loop too, before the caller learns of the end.
    if (frameWatcher) frameWatcher();
    return running;
}

bool GameHarness::Step(int count)
{
    for (int i = 0; i < count; ++i) {
        // Stops at the first frame that ends the loop; a count of zero runs nothing and answers
        // true.
        if (!Step()) return false;
    }
    return true;
}

void GameHarness::SetKey(int key, bool down)
{
    kit::InjectKey(key, down);
}

void GameHarness::TapKey(int key)
{
    SetKey(key, true);
    Step();
    SetKey(key, false);
    Step();
}

void GameHarness::MoveMouse(int x, int y)
{
    kit::InjectMousePosition(x, y);
}

void GameHarness::SetMouseButtons(int buttons)
{
    kit::InjectMouseButtons(buttons);
}

void GameHarness::Click(int x, int y)
{
    MoveMouse(x, y);
    SetMouseButtons(kit::MOUSE_LEFT);
    Step();
    SetMouseButtons(0);
    Step();
}
