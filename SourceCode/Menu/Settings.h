// Access to the settings by key: toggles ("Camera", "Bloom", "InvertY", "ReducedFlashing"),
// values ("Bgm", "SE", "Brightness", "Sensitivity", "FieldOfView", "TextSize"), the quality
// level and the keys. The pause menu holds them; these never create anything.
#pragma once
#include <string>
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

// Sets a toggle (the command line's choice); nothing before the pause menu exists or for an
// unknown key.
void SetFlag(const std::string& key, bool on);
// Sets a value, kept within its entry's range; nothing before the pause menu exists or for an
// unknown key.
void SetValue(const std::string& key, int value);

// The key bound to `action`; its default before the pause menu exists.
int GetBoundKey(KeyAction action);
