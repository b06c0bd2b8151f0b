// The process: starts the kit and the singletons, runs the frame loop over the scene on top
// of the SceneStack, toggles the pause menu, and shuts everything down.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "App/AutoQuality.h"
#include "App/FirstScene.h"
#include "App/FrameTimer.h"
#include "App/SceneBase.h"
#include "Chara/KeyHistory.h"
#include "kit/Window.h"

// The back element is the active scene; the pause menu sits on top of the game while shown.
using SceneStack = std::deque<SceneBase*>;
using SceneFactory = std::function<SceneBase*()>;

class Application {
public:
    // The game's own window: "Tavok", 1920 x 1080, 4x multisampling, real clock and sound.
    static kit::Config DefaultConfig();

    Application();
    // Shuts down if Run or the caller has not.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the kit with `config`, creates the singletons and pushes the scene made by
    // `firstScene`. 0, or -1 when the kit cannot start (then nothing is created).
    int Setup(const kit::Config& config = DefaultConfig(),
              const SceneFactory& firstScene = CreateFirstScene);
    // Reads the settings from the file at `path` in Setup and writes them there each time the
    // pause menu closes. Without this call the settings live in memory only (tests).
    void SetSettingsPath(const std::string& path) { settingsPath = path; }
    // Keeps the checkpoint in the file at `path` as well (read in Setup), so Load resumes the
    // escape after a restart. Without this call the checkpoint lasts for the run only (tests).
    void SetCheckpointPath(const std::string& path) { checkpointPath = path; }
    // Runs frames until the window closes or a scene ends the game, then shuts down.
    void Run();
    // One frame: messages, input, time, update, clear, draw, present, scene switch.
    // False once the loop must end (nothing was run then, or the active scene is now null).
    bool Frame();
    // Reads the keyboard and the pad; Escape or Start opens or closes the pause menu, and the
    // window losing the focus during play opens it.
    void PollInput();
    // Deletes the objects, releases the assets, frees every scene; safe to call twice.
    void Shutdown();

    // Called at the end of every frame that ran, with the scene that was updated and drawn.
    void SetFrameListener(std::function<void(const SceneBase&)> listener)
    {
        frameListener = std::move(listener);
    }

    const SceneStack& GetSceneStack() const { return sceneStack; }
    // Hold counter of a key: 1 in the frame it went down, growing while held, negative up.
    int GetKeyState(int key) const;
    int GetPauseBackground() const { return pauseBackground; }
    // The level the last frame chose to draw the next ones at (Auto's choice when on Auto).
    QualityLevel GetDrawnQuality() const { return drawnQuality; }

private:
    void SetUpRenderer();
    void LoadShaders();
    void CreateSingletons();
    void UpdateKeyState();
    void TogglePauseMenu();
    void PauseOnFocusLost();
    void OpenPauseMenu();
    void ClosePauseMenu();
    void LoadKeptSettings();
    void SaveKeptSettings();
    void CloseMenuOnBackToTitle();
    void ReplaceTop(SceneBase* next);
    void AdoptScene(SceneBase* scene);
    void FreeUnheldScenes();
    void ChooseQuality(double frameMs);

    std::array<int, 256> keyState{};
    PadCounters padState{};
    SceneStack sceneStack;
    SceneBase* nextScene = nullptr;
    int pauseBackground = -1;
    std::unique_ptr<FrameTimer> frameTimer;
    AutoQuality autoQuality;
    QualityLevel drawnQuality = QualityLevel::High;
    std::pair<int, int> shaders{-1, -1};
    // The scenes on the stack and in the checkpoint. A replaced scene is freed once nothing
    // holds it; the rest are freed at shutdown.
    std::vector<std::unique_ptr<SceneBase>> scenes;
    bool running = false;
    std::function<void(const SceneBase&)> frameListener;
    std::optional<std::string> settingsPath;
    std::optional<std::string> checkpointPath;
    bool warnedSettingsUnsaved = false;
};
