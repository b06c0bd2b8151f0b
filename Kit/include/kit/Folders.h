// Folders the system gives a program: where it lies, where it may keep a user's files.
#pragma once
#include <string>

namespace kit {

// The folder of the running executable (links followed), ending in a separator; "" when the
// system does not tell.
std::string GetExecutableFolder();

// The user's cache folder for the program `app`, not created here: on Linux
// $XDG_CACHE_HOME/<app in lower case>, else ~/.cache/<app in lower case>. "" when the user
// has none or `app` is empty.
std::string GetUserCacheFolder(const char* app);

// The user's config folder for the program `app`, not created here: on Linux
// $XDG_CONFIG_HOME/<app in lower case>, else ~/.config/<app in lower case>; on Windows
// %APPDATA%\<app>. "" when the user has none or `app` is empty.
std::string GetUserConfigFolder(const char* app);

// The user's data folder for the program `app`, not created here: on Linux
// $XDG_DATA_HOME/<app in lower case>, else ~/.local/share/<app in lower case>; on Windows
// %APPDATA%\<app>. "" when the user has none or `app` is empty.
std::string GetUserDataFolder(const char* app);

// True when this process may create files in `folder`.
bool IsFolderWritable(const char* folder);

} // namespace kit
