// Names of the kit's keys. Keys are physical positions: the settings file names them by a US
// keyboard's caps at each position, so a file means the same keys on any layout; the menu
// shows the name on the player's own caps where it can.
#pragma once
#include <string>

// "W", "Space", "Up"...; null for a key that has no name here.
const char* GetKeyName(int key);
// The key with this name, in any case; -1 for none.
int GetKeyByName(const std::string& name);
// The name the player's keyboard layout prints on `key` ("Z" for KEY_W on an AZERTY keyboard),
// where the menu's text can show it; else the name above; "?" for a key with neither.
std::string GetShownKeyName(int key);
