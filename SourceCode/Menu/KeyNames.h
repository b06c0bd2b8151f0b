// Names of the kit's keys as the menu shows them and the settings file stores them. Keys are
// physical positions, so the names are those of a US keyboard's caps at each position.
#pragma once
#include <string>

// "W", "Space", "Up"...; null for a key that has no name here.
const char* GetKeyName(int key);
// The key with this name, in any case; -1 for none.
int GetKeyByName(const std::string& name);
