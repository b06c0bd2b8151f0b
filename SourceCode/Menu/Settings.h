// Access to the settings by key: toggles ("Camera", "Bloom", "InvertY", "ReducedFlashing"),
// values ("Bgm", "SE", "Brightness", "Sensitivity", "FieldOfView", "TextSize"), "Quality"
// and the keys. The pause menu holds them; the lookups never create anything. The settings
// file keeps every entry of the menu under its label, and the menu's `texts` (the key
// bindings, "KeyForward" and so on) under their keys.
#pragma once
#include <functional>
#include <string>
#include "Menu/Language.h"
#include "Menu/KeyBindings.h"
#include "Menu/Quality.h"

// The toggle's state; false before the pause menu exists or for an unknown key.
bool GetFlag(const std::string& key);
// The parameter's value; -1 before the pause menu exists or for an unknown key.
int GetValue(const std::string& key);

// The "Quality" entry's level; Auto before the pause menu exists.
QualityLevel GetQuality();
// Sets the entry (the command line's choice); nothing before the pause menu exists.
void SetQuality(QualityLevel level);

// The dialogue's language; Japanese before the pause menu exists.
Language GetLanguage();
// Sets the "Language" entry; nothing before the pause menu exists.
void SetLanguage(Language language);

// Sets a toggle (the command line's choice); nothing before the pause menu exists or for an
// unknown key.
void SetFlag(const std::string& key, bool on);
// Sets a value, kept within its entry's range; nothing before the pause menu exists or for an
// unknown key.
void SetValue(const std::string& key, int value);

// Sets entries for this game only, as the command line does: `set` changes them through the
// setters above, and saves write each entry it changed with the value that entry had before,
// until the player changes it in the menu. Nothing before the pause menu exists.
void SetForThisGameOnly(const std::function<void()>& set);

// The key bound to `action`; its default before the pause menu exists.
int GetBoundKey(KeyAction action);

// A setting kept as text (key bindings); "" before the pause menu exists or for a key it has
// not got.
std::string GetText(const std::string& key);
// Sets it; nothing before the pause menu exists. Saved with the rest; read back at start only
// for keys the menu holds by then.
void SetText(const std::string& key, const std::string& value);

// The settings file of this user: "settings.ini" in the user's config folder; "" when the
// user has none.
std::string UserSettingsPath();
// The checkpoint file of this user: "checkpoint" in the user's data folder; "" when the user
// has none.
std::string UserCheckpointPath();
// Sets the menu's entries from the file at `path`. A value out of a slider's range is clamped,
// a value that does not read as its kind and a key the menu has not got are ignored; with no
// language in the file the system's is taken. 0; -1 when the file exists but cannot be read
// (every entry but the language keeps its value then).
int LoadSettings(const std::string& path);
// Writes every entry to the file at `path` (see SettingsFile::Save). 0, or -1.
int SaveSettings(const std::string& path);
