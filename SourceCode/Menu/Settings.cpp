#include "Menu/Settings.h"
#include <algorithm>
#include "Menu/PauseMenu.h"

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

int GetBoundKey(KeyAction action)
{
    static const KeyBindings defaults;
    const PauseMenu* menu = PauseMenu::Get();
    return (menu ? menu->bindings : defaults).GetKey(action);
}
