// The pause menu, shown over a capture of the game on Escape. It is also the settings
// store: each setting is one of its entries, keyed by the entry's label.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "App/SceneBase.h"
#include "Menu/Button.h"
#include "Menu/MenuFocus.h"
#include "Menu/ParamButton.h"
#include "Menu/QualityButton.h"
#include "Menu/TitleButton.h"

class PauseMenu : public SceneBase {
public:
    // The process-wide menu; null before the Application's Setup and after its Shutdown.
    static PauseMenu* Get();
    // Creates the menu the first time, shows `background` behind it and gives it a fresh
    // "BackToTitle" entry. Called by the Application only.
    static PauseMenu* Open(int background);

    SceneBase* Update(float dt) override;
    void Draw() override;

    // Every entry, in the order they are updated and drawn; the pad's focus moves over these.
    std::vector<UIBase*> Entries() const;

    std::unordered_map<std::string, std::unique_ptr<Button>> toggles;
    std::unordered_map<std::string, std::unique_ptr<ParamButton>> params;
    std::unique_ptr<TitleButton> titleButton;
    // Below the toggles, in their column.
    std::unique_ptr<QualityButton> quality;
    MenuFocus focus;
    // Settings that are no entry of the menu, kept as text by key (key bindings) and saved with
    // the rest. A key given its default where the menu is built gets its saved value at start.
    std::map<std::string, std::string> texts;

private:
    friend class Application;
    PauseMenu();
    static void Destroy();

    void AddToggle(const std::string& label);
    void AddParam(const std::string& label, int value);
    void SetRange(const std::string& label, int minValue, int maxValue);
    void ReplaceTitleButton();

    static PauseMenu* instance;
};
