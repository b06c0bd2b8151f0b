// The pause menu, shown over a capture of the game on Escape: a view of the Settings, each
// entry showing and changing one field. A second page holds the comfort settings and the
// Controls list.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "App/SceneBase.h"
#include "Chara/KeyHistory.h"
#include "Menu/Button.h"
#include "Menu/Calibration.h"
#include "Menu/LanguageButton.h"
#include "Menu/KeyBindings.h"
#include "Menu/KeyButton.h"
#include "Menu/MenuFocus.h"
#include "Menu/ParamButton.h"
#include "Menu/QualityButton.h"
#include "Menu/Settings.h"
#include "Menu/TitleButton.h"

class PauseMenu : public SceneBase {
public:
    static constexpr int kPageCount = 2;
    // The calibration's top value of "Gamma", in hundredths.
    static constexpr int kGammaTop = RowOf(&Settings::gamma).maxValue;

    // The process-wide menu; null before the Application's Setup and after its Shutdown.
    static PauseMenu* Get();
    // Creates the menu the first time, shows `background` behind it, on its first page, and
    // gives it a fresh "BackToTitle" entry. Called by the Application only.
    static PauseMenu* Open(int background);

    SceneBase* Update(float dt) override;
    void Draw() override;

    // Every entry of the page shown, in the order they are updated and drawn; the pad's focus moves over these.
    std::vector<UIBase*> Entries() const;
    // The entry of the page shown whose label reads `label`, or null: the one a player reading
    // the menu would click.
    const SetUpBase* FindEntry(const std::string& label) const;

    // Whether a Controls entry is waiting for a key: the pause key then goes to it.
    bool IsListening() const;
    // Whether the shown menu takes `key` itself, so that it does not toggle the pause: any key
    // while a Controls entry listens, and Escape on the second page (back to the first).
    bool TakesKey(int key) const;
    // The settings entries of both pages, by label.
    std::unordered_map<std::string, std::unique_ptr<Button>> toggles;
    std::unordered_map<std::string, std::unique_ptr<ParamButton>> params;
    std::unique_ptr<TitleButton> titleButton;
    // Below the toggles, in their column.
    std::unique_ptr<QualityButton> quality;
    std::unique_ptr<LanguageButton> language;
    MenuFocus focus;
    std::array<std::unique_ptr<KeyButton>, kKeyActionCount> keyButtons;
    std::unique_ptr<TitleButton> defaultKeys;   // puts every key back
    // "Accessibility" on the first page leads to the second, "Back" there returns.
    std::unique_ptr<TitleButton> nextPage;
    std::unique_ptr<TitleButton> previousPage;
    int page = 0;
    // "Calibrate" on the second page shows the calibration over the game instead of a page;
    // "Done", Escape or B there return to the page.
    std::unique_ptr<TitleButton> calibrate;
    std::unique_ptr<Calibration> calibration;

private:
    friend class Application;
    PauseMenu();
    static void Destroy();

    // The entry of `row`'s setting, at (x, y) on page `onPage`.
    void AddToggle(int onPage, const SettingRow& row, float x, float y);
    void AddSlider(int onPage, const SettingRow& row, float x, float y);
    void AddSteps(int onPage, const SettingRow& row, std::vector<int> steps, float x, float y);
    void AddParam(int onPage, std::unique_ptr<ParamButton> param, float x, float y);
    void AddControls();
    void ReplaceTitleButton();
    void FollowPageLinks(bool back);
    void UpdateCalibration(float dt, bool back);
    void AddGammaForCalibration();
    void DrawCalibration();
    // Shows page `next`; reached by the pad or the keys (`byFocus`), it starts with its first
    // entry focused.
    void ShowPage(int next, bool byFocus);
    // Marks the page's entries while the button held when the page was shown is still down.
    void HoldButtonFromBefore();
    void UpdateControls(float dt);
    void StartListening(KeyButton& listener);
    void StopListening();
    void TakeKey(KeyButton& listener);

    Settings& settings;

    // The entries each page updates and draws, in order; the maps above own them.
    std::array<std::vector<SetUpBase*>, kPageCount> pageEntries;
    // The menu's own key and pad counters, so a key is taken on the frame it goes down.
    std::array<int, 256> keyCounters{};
    PadCounters padCounters{};
    // The left button was down when the page was shown, and has not been up since.
    bool buttonHeldFromBefore = false;
    // The picture has been shown sharp since it was given: each later frame blurs it first.
    bool pictureShown = false;

    static PauseMenu* instance;
};
