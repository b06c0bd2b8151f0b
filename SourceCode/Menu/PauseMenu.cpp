#include "Menu/PauseMenu.h"
#include <algorithm>
#include "Chara/KeyHistory.h"
#include "Menu/StepButton.h"
#include "Menu/Settings.h"
#include "Object/BloomScreens.h"
#include "Object/ObjManager.h"
#include "Resource/SoundSet.h"
#include "kit/Gamepad.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/Text.h"
#include "kit/Window.h"

namespace {
constexpr float kLeftX = 800.0f;
constexpr float kRightX = 1280.0f;
constexpr float kRowHeight = 1080.0f / 9.0f;
// The Controls list is tighter than the rows, so all seven actions fit beside the settings.
constexpr float kControlsTop = 240.0f;
constexpr float kControlsSpacing = 80.0f;
constexpr const char* kFontFile = "../Assets/Font/KillingFont.otf";

// The first two rows stay free for the picture behind.
float RowY(int row) { return static_cast<float>(row) * kRowHeight; }
} // namespace

PauseMenu* PauseMenu::instance = nullptr;

PauseMenu* PauseMenu::Get() { return instance; }

PauseMenu* PauseMenu::Open(int background)
{
    if (!instance) instance = new PauseMenu();
    instance->picture = background;
    instance->pictureShown = false;
    instance->StopListening();
    instance->calibration.reset();
    instance->ReplaceTitleButton();
    instance->ShowPage(0, false);
    instance->focus.Clear();
    kit::SetFontFace("KillingFont");
    return instance;
}

void PauseMenu::Destroy()
{
    delete instance;
    instance = nullptr;
}

PauseMenu::PauseMenu() : settings(*Settings::Get())
{
    AddToggle(0, RowOf(&Settings::camera), kLeftX, RowY(2));
    AddToggle(0, RowOf(&Settings::bloom), kLeftX, RowY(3));
    AddSlider(0, RowOf(&Settings::bgm), kRightX, RowY(2));
    AddSlider(0, RowOf(&Settings::se), kRightX, RowY(3));
    AddSlider(0, RowOf(&Settings::brightness), kRightX, RowY(4));
    AddSlider(0, RowOf(&Settings::sensitivity), kRightX, RowY(5));
    quality = std::make_unique<QualityButton>(RowOf(&Settings::quality).label, settings.quality);
    quality->position = Vec3{kLeftX, RowY(4), 0.0f};
    language =
        std::make_unique<LanguageButton>(RowOf(&Settings::language).label, settings.language);
    language->position = Vec3{kLeftX, RowY(5), 0.0f};
    nextPage = std::make_unique<TitleButton>("Accessibility");
    nextPage->position = Vec3{kLeftX, RowY(6), 0.0f};

    AddToggle(1, RowOf(&Settings::invertY), kLeftX, RowY(2));
    AddToggle(1, RowOf(&Settings::reducedFlashing), kLeftX, RowY(3));
    AddSlider(1, RowOf(&Settings::fieldOfView), kLeftX, RowY(4));
    AddSteps(1, RowOf(&Settings::textSize), {100, 125, 150}, kLeftX, RowY(5));
    // Between the rows where the first page has "Accessibility" and "BackToTitle", so a click
    // that turns the page never lands on them.
    AddToggle(1, RowOf(&Settings::captions), kLeftX, RowY(6) + kRowHeight / 2);
    AddToggle(1, RowOf(&Settings::chaseAssist), kLeftX, RowY(7) + kRowHeight / 2);
    AddGammaForCalibration();
    AddControls();
    // Below the row of "BackToTitle", so that a double-click on "Back" cannot reach it.
    previousPage = std::make_unique<TitleButton>("Back");
    previousPage->position = Vec3{kLeftX, RowY(8), 0.0f};
    calibrate = std::make_unique<TitleButton>("Calibrate");
    calibrate->position = Vec3{kRightX, RowY(7), 0.0f};
    // Registered for this process only: the menu has no business installing fonts for others.
    kit::LoadFontFile(kFontFile);
}

void PauseMenu::AddToggle(int onPage, const SettingRow& row, float x, float y)
{
    const auto* field = std::get_if<bool Settings::*>(&row.field);
    if (!field || !row.label || toggles.count(row.label)) return;
    auto toggle = std::make_unique<Button>(row.label, settings.**field);
    toggle->position = Vec3{x, y, 0.0f};
    pageEntries[onPage].push_back(toggle.get());
    toggles.emplace(row.label, std::move(toggle));
}

void PauseMenu::AddSlider(int onPage, const SettingRow& row, float x, float y)
{
    const auto* field = std::get_if<int Settings::*>(&row.field);
    if (!field || !row.label) return;
    auto param = std::make_unique<ParamButton>(row.label, settings.**field);
    param->minValue = row.minValue;
    param->maxValue = row.maxValue;
    AddParam(onPage, std::move(param), x, y);
}

void PauseMenu::AddSteps(int onPage, const SettingRow& row, std::vector<int> steps, float x,
                         float y)
{
    const auto* field = std::get_if<int Settings::*>(&row.field);
    if (!field || !row.label) return;
    AddParam(onPage, std::make_unique<StepButton>(row.label, settings.**field, std::move(steps)), x,
             y);
}

void PauseMenu::AddParam(int onPage, std::unique_ptr<ParamButton> param, float x, float y)
{
    if (params.count(param->label)) return;
    param->position = Vec3{x, y, 0.0f};
    pageEntries[onPage].push_back(param.get());
    params.emplace(param->label, std::move(param));
}

// The display gamma is on no page: the calibration screen works it.
void PauseMenu::AddGammaForCalibration()
{
    const SettingRow& row = RowOf(&Settings::gamma);
    auto gamma = std::make_unique<ParamButton>(row.label, settings.gamma);
    gamma->minValue = row.minValue;
    gamma->maxValue = row.maxValue;
    params.emplace(gamma->label, std::move(gamma));
}

void PauseMenu::AddControls()
{
    for (int a = 0; a < kKeyActionCount; ++a) {
        auto entry = std::make_unique<KeyButton>(static_cast<KeyAction>(a), settings.keys);
        entry->position = Vec3{kRightX, kControlsTop + kControlsSpacing * static_cast<float>(a), 0.0f};
        keyButtons[a] = std::move(entry);
    }
    defaultKeys = std::make_unique<TitleButton>("DefaultKeys");
    defaultKeys->position = Vec3{kRightX, RowY(8), 0.0f};
}

void PauseMenu::ReplaceTitleButton()
{
    titleButton = std::make_unique<TitleButton>("BackToTitle");
    titleButton->position = Vec3{kLeftX, RowY(7), 0.0f};
}

bool PauseMenu::IsListening() const
{
    for (const auto& entry : keyButtons)
        if (entry->listening) return true;
    return false;
}

bool PauseMenu::TakesKey(int key) const
{
    return IsListening() || ((page == 1 || calibration) && key == kit::KEY_ESCAPE);
}

std::vector<UIBase*> PauseMenu::Entries() const
{
    if (calibration) return calibration->Entries();
    std::vector<UIBase*> entries(pageEntries[page].begin(), pageEntries[page].end());
    if (page == 0) {
        entries.insert(entries.end(), {quality.get(), language.get(), titleButton.get(), nextPage.get()});
    } else {
        for (const auto& entry : keyButtons) entries.push_back(entry.get());
        entries.insert(entries.end(), {calibrate.get(), defaultKeys.get(), previousPage.get()});
    }
    return entries;
}

const SetUpBase* PauseMenu::FindEntry(const std::string& label) const
{
    for (const UIBase* entry : Entries()) {
        const auto* labelled = dynamic_cast<const SetUpBase*>(entry);
        if (labelled && labelled->label == label) return labelled;
    }
    return nullptr;
}

SceneBase* PauseMenu::Update(float dt)
{
    StepKeyCounters(keyCounters);
    StepPadCounters(padCounters);
    const bool listening = IsListening();
    // Escape or B: a listening entry stops (in TakeKey), else the second page goes back.
    const bool back = (page == 1 || calibration) && !listening &&
                      (keyCounters[kit::KEY_ESCAPE] == 1 || padCounters[kit::PAD_B] == 1);
    if (calibration) {
        UpdateCalibration(dt, back);
        return this;
    }
    focus.Update(Entries(), dt, listening);
    HoldButtonFromBefore();
    for (SetUpBase* entry : pageEntries[page]) entry->Update(dt);
    if (page == 0) {
        quality->Update(dt);
        language->Update(dt);
        // A moved "Bgm" or "SE" reaches the sounds already playing, not only the next ones.
        SoundSet::FollowVolumeSettings();
        titleButton->Update(dt);
        nextPage->Update(dt);
    } else {
        UpdateControls(dt);
        calibrate->Update(dt);
        previousPage->Update(dt);
    }
    FollowPageLinks(back);
    return this;
}

void PauseMenu::HoldButtonFromBefore()
{
    if (!(kit::GetMouseButtons() & kit::MOUSE_LEFT)) buttonHeldFromBefore = false;
    for (UIBase* entry : Entries()) entry->buttonHeldFromBefore = buttonHeldFromBefore;
}

void PauseMenu::UpdateControls(float dt)
{
    for (auto& entry : keyButtons) {
        if (entry->listening) {
            TakeKey(*entry);
            continue;
        }
        entry->Update(dt);
        if (entry->listening) StartListening(*entry);
    }
    defaultKeys->Update(dt);
    if (defaultKeys->decided) {
        defaultKeys->decided = false;
        StopListening();
        settings.keys.Reset();
    }
}

void PauseMenu::UpdateCalibration(float dt, bool back)
{
    HoldButtonFromBefore();
    if (!calibration->Update(dt) && !back) return;
    calibration.reset();
    ShowPage(1, back || focus.GetFocused() >= 0);
}

void PauseMenu::FollowPageLinks(bool back)
{
    if (calibrate->decided) {
        calibrate->decided = false;
        for (UIBase* entry : Entries()) entry->LetGo();
        calibration = std::make_unique<Calibration>(*params.at("Gamma"), focus.GetFocused() >= 0);
        buttonHeldFromBefore = (kit::GetMouseButtons() & kit::MOUSE_LEFT) != 0;
        return;
    }
    if (nextPage->decided) {
        nextPage->decided = false;
        ShowPage(1, focus.GetFocused() >= 0);
    }
    if (previousPage->decided || back) {
        previousPage->decided = false;
        StopListening();
        ShowPage(0, back || focus.GetFocused() >= 0);
    }
}

void PauseMenu::ShowPage(int next, bool byFocus)
{
    // What the page put away was pressing or dragging does not wait for its return.
    for (UIBase* entry : Entries()) entry->LetGo();
    page = next;
    buttonHeldFromBefore = (kit::GetMouseButtons() & kit::MOUSE_LEFT) != 0;
    if (byFocus)
        focus.FocusFirst(Entries());
    else
        focus.Release(Entries());
}

void PauseMenu::StartListening(KeyButton& listener)
{
    // One entry listens at a time: the last one clicked.
    for (auto& entry : keyButtons)
        if (entry.get() != &listener) entry->listening = false;
}

void PauseMenu::StopListening()
{
    for (auto& entry : keyButtons) entry->listening = false;
}

void PauseMenu::TakeKey(KeyButton& listener)
{
    // The pad's B cancels as Escape does.
    if (padCounters[kit::PAD_B] == 1) {
        listener.listening = false;
        return;
    }
    for (int key = 0; key < 256; ++key) {
        if (keyCounters[key] != 1) continue;
        // Escape cancels; a key the game cannot bind (F11) is passed over and the entry waits.
        if (key == kit::KEY_ESCAPE) {
            listener.listening = false;
            return;
        }
        if (settings.keys.SetKey(listener.action, key) == 0) {
            listener.listening = false;
            return;
        }
    }
}

void PauseMenu::Draw()
{
    if (calibration) {
        DrawCalibration();
        return;
    }
    int width = 0, height = 0;
    kit::GetImageSize(picture, &width, &height);
    // A picture kept smaller than the screen covers it, and is blurred as much in screen
    // pixels as a full-sized one.
    const int shrink = width > 0 ? std::max(1, kit::GetCanvasWidth() / width) : 1;
    // The first frame shows the capture sharp, each later one blurred once more. Blurred
    // before drawing rather than after, the frame that opens the menu does no blur at all.
    if (pictureShown) kit::FilterGaussBlurInPlace(picture, 8 / shrink, 1400 / shrink);
    pictureShown = true;
    if (shrink > 1) kit::SetDrawMode(kit::DRAWMODE_BILINEAR);
    kit::DrawImageStretched(pictureX, pictureY, pictureX + width * shrink,
                            pictureY + height * shrink, picture, false);
    kit::SetDrawMode(kit::DRAWMODE_NEAREST);
    for (UIBase* entry : Entries()) entry->Draw();
}

void PauseMenu::DrawCalibration()
{
    // The game below as its last update left it, so the gamma shows on the game itself and
    // not on the capture (which has the old gamma in it).
    if (settings.bloom) ObjManager::Get()->Bloom().Redirect();
    kit::ClearDrawTarget();
    calibration->Draw();
}
