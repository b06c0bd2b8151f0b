// The player's settings as one value: a field per setting, read by the game, edited by the
// pause menu, kept in settings.ini. `kSettingRows` gives each field its key in the file, its
// label in the menu, its default and its range; the key bindings keep their own table
// (KeyBindings) and are saved beside the rows.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include "Menu/KeyBindings.h"
#include "Menu/Language.h"
#include "Menu/Quality.h"
#include "Object/ProcessWide.h"

struct Settings : ProcessWide<Settings> {
    bool camera{};           // the view bobs while walking
    bool bloom{};
    int bgm{};               // the music's volume
    int se{};                // the sound effects' volume
    int brightness{};        // how far the lamps reach
    int sensitivity{};       // the mouse's turn rate
    QualityLevel quality{};
    Language language{};     // the dialogue's
    bool invertY{};
    bool reducedFlashing{};
    int fieldOfView{};       // vertical, in degrees
    int textSize{};          // the text box's, in percent
    bool captions{};         // the story's meaningful sounds captioned
    bool chaseAssist{};      // the chasing ghost slower
    int gamma{};             // the display gamma, in hundredths
    KeyBindings keys;

    // Entries the command line set for this game only, by file key: the text the file had
    // before (saved in its place) and the text given. Not a setting: how to save them.
    std::map<std::string, std::pair<std::string, std::string>> thisGameOnly;

    // Every field at its row's default.
    Settings();
};

using SettingField = std::variant<bool Settings::*, int Settings::*, QualityLevel Settings::*,
                                  Language Settings::*>;

struct SettingRow {
    const char* key;     // in settings.ini
    const char* label;   // in the pause menu; nullptr for a setting without an entry of its own
    SettingField field;
    // A toggle's 1 or 0, a choice's enum value. A number in the file outside minValue..maxValue
    // is clamped; a toggle or a choice is read by its name.
    int defaultValue;
    int minValue;
    int maxValue;
};

// One row per setting but the keys. A new setting is a field, a row here and, when the menu
// shows it, its entry in PauseMenu.
inline constexpr SettingRow kSettingRows[] = {
    {"Camera", "Camera", &Settings::camera, 1, 0, 1},
    {"Bloom", "Bloom", &Settings::bloom, 1, 0, 1},
    {"Bgm", "Bgm", &Settings::bgm, 150, 0, 255},
    {"SE", "SE", &Settings::se, 150, 0, 255},
    {"Brightness", "Brightness", &Settings::brightness, 60, 10, 75},
    {"Sensitivity", "Sensitivity", &Settings::sensitivity, 220, 60, 245},
    {"Quality", "Quality", &Settings::quality, static_cast<int>(QualityLevel::Auto),
     static_cast<int>(QualityLevel::Low), static_cast<int>(QualityLevel::Auto)},
    {"Language", "Language", &Settings::language, static_cast<int>(Language::Japanese),
     static_cast<int>(Language::Japanese), static_cast<int>(Language::English)},
    // Off by default: the game looks and plays as it always did until a player asks.
    {"InvertY", "InvertY", &Settings::invertY, 0, 0, 1},
    {"ReducedFlashing", "ReducedFlashing", &Settings::reducedFlashing, 0, 0, 1},
    // 60 is the view the game has always had.
    {"FieldOfView", "FieldOfView", &Settings::fieldOfView, 60, 50, 100},
    {"TextSize", "TextSize", &Settings::textSize, 100, 100, 150},
    {"Captions", "Captions", &Settings::captions, 0, 0, 1},
    {"ChaseAssist", "ChaseAssist", &Settings::chaseAssist, 0, 0, 1},
    // 100 is the picture as drawn; the top brings the darkest room up to a clearly visible level.
    {"Gamma", "Gamma", &Settings::gamma, 100, 100, 200},
};

// The row of `field`; a field without a row does not compile.
consteval const SettingRow& RowOf(SettingField field)
{
    for (const SettingRow& row : kSettingRows)
        if (row.field == field) return row;
    throw "a setting without a row in kSettingRows";
}

// Sets settings for this game only, as the command line does: `set` changes the fields, and
// saves write each setting it changed with the value it had before, until the player changes
// it in the menu.
void SetForThisGameOnly(Settings& settings, const std::function<void(Settings&)>& set);

// The settings file of this user: "settings.ini" in the user's config folder; "" when the
// user has none.
std::string UserSettingsPath();
// The checkpoint file of this user: "checkpoint" in the user's data folder; "" when the user
// has none.
std::string UserCheckpointPath();
// Sets `settings` from the file at `path`. A number out of its range is clamped, a value
// that does not read as its kind and a key of no setting are ignored; with no language in the
// file the system's is taken. 0; -1 when the file exists but cannot be read (every setting
// but the language keeps its value then).
int LoadSettings(Settings& settings, const std::string& path);
// Writes every setting to the file at `path` (see SettingsFile::Save). 0, or -1.
int SaveSettings(Settings& settings, const std::string& path);
