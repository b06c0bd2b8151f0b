// Read access to the six settings by key ("Camera", "Bloom", "Bgm", "SE", "Brightness",
// "Sensitivity"). The pause menu holds them; these never create anything.
#pragma once
#include <string>
#include "Menu/Quality.h"

// The toggle's state; false before the pause menu exists or for an unknown key.
bool GetFlag(const std::string& key);
// The parameter's value; -1 before the pause menu exists or for an unknown key.
int GetValue(const std::string& key);

// The "Quality" entry's level; Auto before the pause menu exists.
QualityLevel GetQuality();
// Sets the entry (the command line's choice); nothing before the pause menu exists.
void SetQuality(QualityLevel level);
