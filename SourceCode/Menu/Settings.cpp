#include "Menu/Settings.h"
#include <algorithm>
#include <map>
#include <utility>
#include "Menu/PauseMenu.h"
#include "Menu/SettingsFile.h"
#include "kit/Folders.h"
#include "kit/Locale.h"

namespace {
constexpr const char* kQualityKey = "Quality";
constexpr const char* kLanguageKey = "Language";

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
    // A first start speaks the system's language.
    menu.language->language = ParseLanguage(file.Get(kLanguageKey).value_or(""))
                                  .value_or(LanguageOfSystem(kit::GetPreferredLanguage()));
    for (auto& [key, value] : menu.texts) {
        if (const auto saved = file.Get(key)) value = *saved;
    }
    menu.ReadBindingsFromTexts();
}

SettingsFile CollectSettings(const PauseMenu& menu)
{
    SettingsFile file;
    for (const auto& [label, toggle] : menu.toggles) file.SetBool(label, toggle->decided);
    for (const auto& [label, param] : menu.params) file.SetInt(label, param->value);
    file.Set(kQualityKey, QualityName(menu.quality->level));
    file.Set(kLanguageKey, LanguageCode(menu.language->language));
    for (const auto& [key, value] : menu.texts) file.Set(key, value);
    return file;
}
// An entry that still holds the command line's value is saved with the value it had before;
// one the player changed is the player's from then on.
void KeepValuesSavedBefore(SettingsFile& file,
                           std::map<std::string, std::pair<std::string, std::string>>& thisGameOnly)
{
    std::erase_if(thisGameOnly, [&file](const auto& entry) {
        const auto& [key, values] = entry;
        if (file.Get(key) != values.second) return true;
        file.Set(key, values.first);
        return false;
    });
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

Language GetLanguage()
{
    const PauseMenu* menu = PauseMenu::Get();
    return menu ? menu->language->language : Language::Japanese;
}

void SetLanguage(Language language)
{
    if (PauseMenu* menu = PauseMenu::Get()) menu->language->language = language;
}

void SetFlag(const std::string& key, bool on)
{
    PauseMenu* menu = PauseMenu::Get();
    if (!menu) return;
    const auto found = menu->toggles.find(key);
    if (found != menu->toggles.end()) found->second->decided = on;
}

void SetValue(const std::string& key, int value)
{
    PauseMenu* menu = PauseMenu::Get();
    if (!menu) return;
    const auto found = menu->params.find(key);
    if (found == menu->params.end()) return;
    ParamButton& param = *found->second;
    param.value = std::clamp(value, param.minValue, param.maxValue);
}

void SetForThisGameOnly(const std::function<void()>& set)
{
    PauseMenu* menu = PauseMenu::Get();
    if (!menu) return;
    const SettingsFile before = CollectSettings(*menu);
    set();
    const SettingsFile after = CollectSettings(*menu);
    for (const auto& [key, given] : after.Entries()) {
        const std::string saved = before.Get(key).value_or("");
        if (given == saved) continue;
        // Set twice, the file still keeps what it had before the first.
        const auto [entry, added] = menu->thisGameOnly.try_emplace(key, saved, given);
        if (!added) entry->second.second = given;
    }
}

int GetBoundKey(KeyAction action)
{
    static const KeyBindings defaults;
    const PauseMenu* menu = PauseMenu::Get();
    return (menu ? menu->bindings : defaults).GetKey(action);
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

std::string UserCheckpointPath()
{
    const std::string folder = kit::GetUserDataFolder("Tavok");
    return folder.empty() ? "" : folder + "/checkpoint";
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
    PauseMenu* menu = PauseMenu::Get();
    if (!menu) return -1;
    SettingsFile file = CollectSettings(*menu);
    KeepValuesSavedBefore(file, menu->thisGameOnly);
    return file.Save(path);
}
