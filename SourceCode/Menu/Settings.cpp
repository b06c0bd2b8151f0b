/*
 * Carries the player's settings between their fields and the text entries of the settings file.
 * The rows of kSettingRows drive it: the member pointer in a row selects, through std::visit, how
 * that kind of field is defaulted, read or written. Construction sets the defaults, loading lays
 * the file's values over them, and saving writes rows and key bindings together. Values given for
 * one game are noted in `thisGameOnly`, which a save consults before it writes.
 */
#include "Menu/Settings.h"
#include <algorithm>
#include "Menu/SettingsFile.h"
#include "kit/Folders.h"
#include "kit/Locale.h"

namespace {

// Joins several lambdas into one object with overloaded call operators, so std::visit picks the
// one that fits the member pointer in the row. A kind of field without a lambda does not compile.
template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};

void SetToDefault(const SettingRow& row, Settings& settings)
{
    std::visit(Overloaded{
                   [&](bool Settings::*field) { settings.*field = row.defaultValue != 0; },
                   [&](int Settings::*field) { settings.*field = row.defaultValue; },
                   [&](QualityLevel Settings::*field) {
                       settings.*field = static_cast<QualityLevel>(row.defaultValue);
                   },
                   [&](Language Settings::*field) {
                       settings.*field = static_cast<Language>(row.defaultValue);
                   },
               },
               row.field);
}

void ReadRow(const SettingsFile& file, const SettingRow& row, Settings& settings)
{
    std::visit(Overloaded{
                   [&](bool Settings::*field) {
                       if (const auto on = file.GetBool(row.key)) settings.*field = *on;
                   },
                   [&](int Settings::*field) {
                       // With Brightness's range of 10 to 75, a 200 in the file becomes 75 and a 5
                       // becomes 10.
                       if (const auto value = file.GetInt(row.key))
                           settings.*field = std::clamp(*value, row.minValue, row.maxValue);
                   },
                   [&](QualityLevel Settings::*field) {
                       if (const auto level = ParseQuality(file.Get(row.key).value_or("")))
                           settings.*field = *level;
                   },
                   [&](Language Settings::*field) {
                       // A first start speaks the system's language.
                       settings.*field =
                           ParseLanguage(file.Get(row.key).value_or(""))
                               .value_or(LanguageOfSystem(kit::GetPreferredLanguage()));
                   },
               },
               row.field);
}

void WriteRow(const Settings& settings, const SettingRow& row, SettingsFile& file)
{
    std::visit(Overloaded{
                   [&](bool Settings::*field) { file.SetBool(row.key, settings.*field); },
                   [&](int Settings::*field) { file.SetInt(row.key, settings.*field); },
                   [&](QualityLevel Settings::*field) {
                       // Saved by name, which ParseQuality reads back, so the file does not depend
                       // on the enum's numbers.
                       file.Set(row.key, QualityName(settings.*field));
                   },
                   [&](Language Settings::*field) {
                       file.Set(row.key, LanguageCode(settings.*field));
                   },
               },
               row.field);
}

void ReadKeys(const SettingsFile& file, KeyBindings& keys)
{
    // Pair by pair, in the file's key order: a file of distinct keys comes back whole; a bad
    // pair keeps its key, and an absent one binds its key again.
    for (const auto& [name, bound] : keys.Write()) keys.Read(name, file.Get(name).value_or(bound));
}

// Builds the entries in memory without touching the disk: SetForThisGameOnly compares two such
// results, and SaveSettings writes one.
SettingsFile WriteSettings(const Settings& settings)
{
    SettingsFile file;
    for (const SettingRow& row : kSettingRows) WriteRow(settings, row, file);
    for (const auto& [name, key] : settings.keys.Write()) file.Set(name, key);
    return file;
}

// A setting that still holds the command line's value is saved with the value it had before;
// one the player changed is the player's from then on.
void KeepValuesSavedBefore(SettingsFile& file,
                           std::map<std::string, std::pair<std::string, std::string>>& thisGameOnly)
{
    // `first` is the text from before, `second` the text given. With Bgm at 150 and 0 given, a
    // save writes 150 and keeps the entry for the next save. Once the player has moved it to 80,
    // the save writes 80 and drops the entry, so a later return to 0 is saved as 0.
    std::erase_if(thisGameOnly, [&file](const auto& entry) {
        const auto& [key, values] = entry;
        if (file.Get(key) != values.second) return true;
        file.Set(key, values.first);
        return false;
    });
}

} // namespace

Settings::Settings()
{
    // The fields' own initializers only zero them; the real defaults come from the rows.
    for (const SettingRow& row : kSettingRows) SetToDefault(row, *this);
}


void SetForThisGameOnly(Settings& settings, const std::function<void(Settings&)>& set)
{
    // Comparing the file's text before and after finds what `set` changed, rows and key bindings
    // alike, without `set` having to report it.
    const SettingsFile before = WriteSettings(settings);
    set(settings);
    const SettingsFile after = WriteSettings(settings);
    for (const auto& [key, given] : after.Entries()) {
        const std::string saved = before.Get(key).value_or("");
        if (given == saved) continue;
        // Set twice, the file still keeps what it had before the first.
        const auto [entry, added] = settings.thisGameOnly.try_emplace(key, saved, given);
        // try_emplace leaves an existing entry alone, so only the given text is renewed: Bgm at
        // 150, set to 0 and then to 40, holds 150 and 40.
        if (!added) entry->second.second = given;
    }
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

int LoadSettings(Settings& settings, const std::string& path)
{
    SettingsFile file;
    const int result = file.Load(path);
    // Runs after a failed load too: `file` is then empty, so the fields keep their values and the
    // language still gets its fallback.
    for (const SettingRow& row : kSettingRows) ReadRow(file, row, settings);
    ReadKeys(file, settings.keys);
    return result;
}

int SaveSettings(Settings& settings, const std::string& path)
{
    SettingsFile file = WriteSettings(settings);
    // Must come before the write, as it puts the earlier texts into `file`. The fields of
    // `settings` keep the values the game is using.
    KeepValuesSavedBefore(file, settings.thisGameOnly);
    return file.Save(path);
}
