#include "Menu/PauseMenu.h"
#include "Resource/SoundSet.h"
#include "kit/Graphics.h"
#include "kit/Text.h"

namespace {
constexpr int kToggleX = 800;
constexpr int kParamX = 1280;
constexpr float kRowHeight = 1080.0f / 9.0f;
constexpr const char* kFontFile = "../Assets/Font/KillingFont.otf";

// Rows are numbered from the entries already present; the first two rows stay free.
float RowY(size_t entriesBefore, int skip)
{
    return static_cast<float>(entriesBefore + skip) * kRowHeight;
}
} // namespace

PauseMenu* PauseMenu::instance = nullptr;

PauseMenu* PauseMenu::Get() { return instance; }

PauseMenu* PauseMenu::Open(int background)
{
    if (!instance) instance = new PauseMenu();
    instance->picture = background;
    instance->ReplaceTitleButton();
    instance->focus.Clear();
    kit::SetFontFace("KillingFont");
    return instance;
}

void PauseMenu::Destroy()
{
    delete instance;
    instance = nullptr;
}

PauseMenu::PauseMenu()
{
    AddToggle("Camera");
    AddToggle("Bloom");
    AddParam("Bgm", 150);
    AddParam("SE", 150);
    AddParam("Brightness", 60);
    AddParam("Sensitivity", 220);
    SetRange("Brightness", 10, 75);
    SetRange("Sensitivity", 60, 245);
    quality = std::make_unique<QualityButton>("Quality");
    quality->position = Vec3{static_cast<float>(kToggleX), RowY(toggles.size(), 2), 0.0f};
    // Registered for this process only: the menu has no business installing fonts for others.
    kit::LoadFontFile(kFontFile);
}

void PauseMenu::AddToggle(const std::string& label)
{
    if (toggles.count(label)) return;
    auto toggle = std::make_unique<Button>(label);
    toggle->position = Vec3{static_cast<float>(kToggleX), RowY(toggles.size(), 2), 0.0f};
    toggle->decided = true;
    toggles.emplace(label, std::move(toggle));
}

void PauseMenu::AddParam(const std::string& label, int value)
{
    if (params.count(label)) return;
    auto param = std::make_unique<ParamButton>(label, value);
    param->position = Vec3{static_cast<float>(kParamX), RowY(params.size(), 2), 0.0f};
    params.emplace(label, std::move(param));
}

void PauseMenu::SetRange(const std::string& label, int minValue, int maxValue)
{
    ParamButton& param = *params.at(label);
    param.minValue = minValue;
    param.maxValue = maxValue;
}

void PauseMenu::ReplaceTitleButton()
{
    titleButton = std::make_unique<TitleButton>("BackToTitle");
    titleButton->position = Vec3{static_cast<float>(kToggleX), RowY(params.size(), 3), 0.0f};
}

std::vector<UIBase*> PauseMenu::Entries() const
{
    std::vector<UIBase*> entries;
    for (const auto& [label, toggle] : toggles) entries.push_back(toggle.get());
    for (const auto& [label, param] : params) entries.push_back(param.get());
    entries.push_back(quality.get());
    entries.push_back(titleButton.get());
    return entries;
}

SceneBase* PauseMenu::Update(float dt)
{
    const std::vector<UIBase*> entries = Entries();
    focus.Update(entries, dt);
    for (UIBase* entry : entries) entry->Update(dt);
    // A moved "Bgm" or "SE" reaches the sounds already playing, not only the next ones.
    SoundSet::FollowVolumeSettings();
    return this;
}

void PauseMenu::Draw()
{
    kit::DrawImage(pictureX, pictureY, picture, false);
    // Blurred after drawing: the first paused frame is sharp, each later one blurrier.
    kit::FilterGaussBlurInPlace(picture, 8, 1400);
    for (UIBase* entry : Entries()) entry->Draw();
}
