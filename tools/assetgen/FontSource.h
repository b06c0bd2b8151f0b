// Where the game's font comes from: a blackletter face under the SIL Open Font License, from
// Debian's fonts-blankenburg package (tools/setup.sh installs it). The font builder renames it
// to "KillingFont"; the picture builder draws with the same outlines.
#pragma once

namespace assetgen {

constexpr const char* kFontSourcePath = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf";
constexpr const char* kFontSourceCopyright = "/usr/share/doc/fonts-blankenburg/copyright";
// Debian's own interpreter, which has python3-fonttools (a pyenv python3 on PATH may not).
constexpr const char* kFontPython = "/usr/bin/python3";

} // namespace assetgen
