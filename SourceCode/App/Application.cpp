#include "App/Application.h"
#include <algorithm>
#include <cstdio>
#include "App/CheckpointSlot.h"
#include "App/PauseCapture.h"
#include "Chara/KeyHistory.h"
#include "Menu/PauseMenu.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Resource/AssetCache.h"
#include "kit/Kit.h"

namespace {
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Per-frame behaviour (turn steps, typing, the pause blur) was made for this rate.
constexpr int kFrameRate = 60;
constexpr const char* kVertexShaderPath = "../SourceCode/Shade/PointLight/PointLightVS.vso";
constexpr const char* kPixelShaderPath = "../SourceCode/Shade/PointLight/PointLightPS.pso";
constexpr const char* kWindowIconPath = "../Assets/Icon/256x256/tavok.png";

// The menu blurs its picture again every frame; below High a software renderer would spend
// the menu's frames on that, so the picture is kept at half size there.
int HalvedPicture(int picture)
{
    const int half = kit::LoadScreen(kScreenWidth / 2, kScreenHeight / 2, false);
    if (half == -1 || kit::FilterShrink(picture, half, 2) != 0) {
        kit::UnloadHandle(half);
        return picture;
    }
    kit::UnloadHandle(picture);
    return half;
}

} // namespace

kit::Config Application::DefaultConfig()
{
    kit::Config config;
    config.title = "Tavok";
    config.canvasWidth = kScreenWidth;
    config.canvasHeight = kScreenHeight;
    config.samples = 4;
    return config;
}

Application::Application() : frameTimer(std::make_unique<FrameTimer>(kit::GetTimeMs())) {}

Application::~Application() { Shutdown(); }

int Application::Setup(const kit::Config& config, const SceneFactory& firstScene)
{
    if (running) return 0;
    if (kit::Init(config) != 0) return -1;
    running = true;
    kit::SetWindowIcon(kWindowIconPath);
    // The kit's counter starts with the kit, so the first frame is timed from here.
    frameTimer = std::make_unique<FrameTimer>(kit::GetTimeMs());
    kit::SetFrameRateLimit(kFrameRate);
    SetUpRenderer();
    LoadShaders();
    CreateSingletons();
    SceneBase* first = firstScene ? firstScene() : nullptr;
    AdoptScene(first);
    sceneStack.push_back(first);
    kit::SetDrawBrightness(255, 255, 255);
    return 0;
}

void Application::SetUpRenderer()
{
    kit::SetSoundDistanceScale(10.0f);
    kit::SetDrawTarget(kit::kCanvas);
    kit::SetDepthTestEnabled(true);
    kit::SetDepthWriteEnabled(true);
    // The scenes' own lamps light the house.
    kit::SetDefaultLightEnabled(false);
}

void Application::LoadShaders()
{
    shaders.first = kit::LoadVertexShader(kVertexShaderPath);
    shaders.second = kit::LoadPixelShader(kPixelShaderPath);
    // A missing shader leaves -1, and the kit then draws models with its standard shading.
    kit::SetUserShadersEnabled(true);
    kit::SetVertexShader(shaders.first);
    kit::SetPixelShader(shaders.second);
}

void Application::CreateSingletons()
{
    ObjManager::Create();
    kit::SetClearColor(kit::Color{0, 0, 0, 0});
    AssetCache::Create();
    CheckpointSlot::Create();
    if (checkpointPath) CheckpointSlot::Get()->UseFile(*checkpointPath);
    KeyHistory::Create();
    Settings::Create();
    // Built once, as a view of the settings; shown only on Escape.
    PauseMenu::Open(pauseBackground);
    LoadKeptSettings();
}

void Application::LoadKeptSettings()
{
    if (!settingsPath) return;
    if (LoadSettings(*Settings::Get(), *settingsPath) != 0)
        std::fprintf(stderr, "tavok: cannot read the settings file %s; using the defaults\n",
                     settingsPath->c_str());
}

void Application::SaveKeptSettings()
{
    if (!settingsPath || SaveSettings(*Settings::Get(), *settingsPath) == 0) return;
    // Once a session: the settings still hold until the game ends.
    if (!warnedSettingsUnsaved)
        std::fprintf(stderr, "tavok: cannot save the settings to %s; they last until the game ends\n",
                     settingsPath->empty() ? "the user's config folder" : settingsPath->c_str());
    warnedSettingsUnsaved = true;
}

void Application::Run()
{
    while (Frame()) {
    }
    Shutdown();
}

bool Application::Frame()
{
    if (!running) return false;
    kit::WaitForNextFrame();
    if (kit::ProcessMessages() != 0) return false;
    const double workStart = kit::GetWallClockMs();
    PollInput();
    const float dt = frameTimer->Tick(kit::GetTimeMs());
    if (sceneStack.empty() || !sceneStack.back()) return false;

    SceneBase* top = sceneStack.back();
    nextScene = top->Update(dt);
    kit::ClearDrawTarget();
    // The scene that was updated draws, even when it handed over to another.
    top->Draw();
    kit::Present();
    // Not the wait for the display: with vsync every frame would last a whole refresh.
    ChooseQuality(kit::GetWallClockMs() - workStart - kit::GetPresentWaitMs());
    if (frameListener) frameListener(*top);
    if (nextScene != top) ReplaceTop(nextScene);
    return sceneStack.back() != nullptr;
}

void Application::ChooseQuality(double frameMs)
{
    drawnQuality = Settings::Get()->quality;
    RenderQuality render = RenderQualityOf(drawnQuality);
    if (drawnQuality == QualityLevel::Auto) {
        // The menu's frames say nothing about the game's.
        const bool paused = !sceneStack.empty() && sceneStack.back() == PauseMenu::Get();
        drawnQuality = paused ? autoQuality.Level() : autoQuality.Observe(frameMs);
        render = autoQuality.Render();
        if (PauseMenu* menu = PauseMenu::Get()) menu->quality->SetAutoChoice(drawnQuality, render);
    }
    kit::SetRenderQuality(render.scalePercent, render.samples);
}

void Application::ReplaceTop(SceneBase* next)
{
    sceneStack.pop_back();
    sceneStack.push_back(next);
    AdoptScene(next);
    FreeUnheldScenes();
}

void Application::FreeUnheldScenes()
{
    // The checkpoint keeps the scene Load returns to; any other scene off the stack is never
    // returned again, so a long session holds no more than these.
    const CheckpointSlot* slot = CheckpointSlot::Get();
    const SceneBase* checkpoint = slot ? slot->scene : nullptr;
    std::erase_if(scenes, [&](const std::unique_ptr<SceneBase>& owned) {
        const SceneBase* scene = owned.get();
        return scene != checkpoint &&
               std::find(sceneStack.begin(), sceneStack.end(), scene) == sceneStack.end();
    });
}

void Application::AdoptScene(SceneBase* scene)
{
    if (!scene || scene == PauseMenu::Get()) return;
    const bool known = std::any_of(scenes.begin(), scenes.end(),
                                   [scene](const auto& owned) { return owned.get() == scene; });
    if (!known) scenes.emplace_back(scene);
}

void Application::PollInput()
{
    UpdateKeyState();
    // The menu may take the pause key itself (a Controls entry waiting for a key, Escape on
    // its second page); the pad's Start always toggles, whatever the menu is doing.
    const PauseMenu* menu = PauseMenu::Get();
    const int pauseKey = Settings::Get()->keys.GetKey(KeyAction::Pause);
    const bool menuTakesKey = menu && sceneStack.size() >= 2 && menu->TakesKey(pauseKey);
    const bool pausePressed =
        (keyState[pauseKey] == 1 && !menuTakesKey) || padState[kit::PAD_START] == 1;
    if (pausePressed) TogglePauseMenu();
    PauseOnFocusLost();
    CloseMenuOnBackToTitle();
}

void Application::UpdateKeyState()
{
    StepKeyCounters(keyState);
    StepPadCounters(padState);
}

int Application::GetKeyState(int key) const
{
    return key >= 0 && key < 256 ? keyState[key] : 0;
}

void Application::TogglePauseMenu()
{
    kit::SetMousePosition(kScreenWidth / 2, kScreenHeight / 2);
    if (sceneStack.size() >= 2) {
        kit::SetCursorEnabled(false);
        ClosePauseMenu();
        return;
    }
    OpenPauseMenu();
}

void Application::PauseOnFocusLost()
{
    // The player went to another window: the game waits for him as on Escape. An open menu
    // stays open.
    if (!kit::WasFocusLost() || sceneStack.size() != 1) return;
    const SceneBase* top = sceneStack.back();
    if (top && top->PausesWhenFocusLost()) TogglePauseMenu();
}

void Application::OpenPauseMenu()
{
    // The game's sounds hold while it is frozen, and go on from there when the menu closes.
    kit::PauseAllSounds();
    // The old capture is shown by nobody once the menu gets the new one below.
    kit::UnloadHandle(pauseBackground);
    pauseBackground = -1;
    // The menu shows the frame itself at once; the file is written off the frame path.
    pauseBackground = kit::LoadImageFromCanvas();
    if (drawnQuality != QualityLevel::High) pauseBackground = HalvedPicture(pauseBackground);
    kit::SaveCanvasPngInBackground(0, 0, kScreenWidth, kScreenHeight,
                                   PauseCapturePath().c_str());
    kit::SetDrawTarget(kit::kCanvas);
    kit::SetCursorEnabled(true);
    sceneStack.push_back(PauseMenu::Open(pauseBackground));
}

void Application::CloseMenuOnBackToTitle()
{
    // The flag stays set: the scene below reads and clears it.
    const PauseMenu* menu = PauseMenu::Get();
    if (menu && menu->titleButton && menu->titleButton->decided && sceneStack.size() >= 2)
        ClosePauseMenu();
}

void Application::ClosePauseMenu()
{
    sceneStack.pop_back();
    kit::ResumeAllSounds();
    SaveKeptSettings();
}

void Application::Shutdown()
{
    if (!running) return;
    running = false;
    // A window closed over the pause menu closes the menu too.
    if (sceneStack.size() >= 2 && sceneStack.back() == PauseMenu::Get()) SaveKeptSettings();
    if (ObjManager* objects = ObjManager::Get()) objects->ClearAll();
    ObjManager::Destroy();
    if (AssetCache* cache = AssetCache::Get()) cache->ReleaseAll();
    AssetCache::Destroy();
    sceneStack.clear();
    nextScene = nullptr;
    CheckpointSlot::Destroy();
    KeyHistory::Destroy();
    // Nothing refers to a scene any more: each is freed here, once.
    scenes.clear();
    PauseMenu::Destroy();
    Settings::Destroy();
    kit::UnloadHandle(pauseBackground);
    pauseBackground = -1;
    kit::UnloadHandle(shaders.first);
    kit::UnloadHandle(shaders.second);
    shaders = {-1, -1};
    kit::Shutdown();
}
