#include "Menu/Settings.h"
#include <algorithm>
#include "Menu/PauseMenu.h"
#include "Menu/SettingsFile.h"
#include "kit/Folders.h"

namespace {
constexpr const char* kQualityKey = "Quality";

void ApplySettings(const SettingsFile& file, PauseMenu& menu)
{
    for (auto& [label, toggle] : menu.toggles) {
        if (const auto on = file.GetBool(label)) toggle->decided = *on;
    }
    for (auto& [label, param] : menu.params) {
        if (const auto value = file.GetInt(label))
            param->value = std::clamp(*value, param->minValue, param->maxValue);
    }
    if (const auto level = ParseQuality(file.Get(kQualityKey).value_or("")))
        menu.quality->level = *level;
    for (auto& [key, value] : menu.texts) {
        if (const auto saved = file.Get(key)) value = *saved;
    }
}

SettingsFile CollectSettings(const PauseMenu& menu)
{
    SettingsFile file;
    for (const auto& [label, toggle] : menu.toggles) file.SetBool(label, toggle->decided);
    for (const auto& [label, param] : menu.params) file.SetInt(label, param->value);
    file.Set(kQualityKey, QualityName(menu.quality->level));
    for (const auto& [key, value] : menu.texts) file.Set(key, value);
    return file;
}
} // namespace

bool GetFlag(const std::string& key)
{
    const PauseMenu* menu = PauseMenu::Get();
    if (!menu) return false;
    const auto found = menu->toggles.find(key);
    return found != menu->toggles.end() && found->second->decided;
}

int GetValue(const std::string& key)
{
    const PauseMenu* menu = PauseMenu::Get();
    if (!menu) return -1;
    const auto found = menu->params.find(key);
    return found != menu->params.end() ? found->second->value : -1;
}

QualityLevel GetQuality()
{
    const PauseMenu* menu = PauseMenu::Get();
    return menu ? menu->quality->level : QualityLevel::Auto;
}

void SetQuality(QualityLevel level)
{
    if (PauseMenu* menu = PauseMenu::Get()) menu->quality->level = level;
}

std::string GetText(const std::string& key)
{
    const PauseMenu* menu = PauseMenu::Get();
    if (!menu) return "";
    const auto found = menu->texts.find(key);
    return found != menu->texts.end() ? found->second : "";
}

void SetText(const std::string& key, const std::string& value)
{
    if (PauseMenu* menu = PauseMenu::Get()) menu->texts[key] = value;
}

std::string UserSettingsPath()
{
    const std::string folder = kit::GetUserConfigFolder("Tavok");
    return folder.empty() ? "" : folder + "/settings.ini";
}

int LoadSettings(const std::string& path)
{
    PauseMenu* menu = PauseMenu::Get();
    SettingsFile file;
    const int result = file.Load(path);
    if (menu) ApplySettings(file, *menu);
    return result;
}

int SaveSettings(const std::string& path)
{
    const PauseMenu* menu = PauseMenu::Get();
    if (!menu) return -1;
    return CollectSettings(*menu).Save(path);
}
