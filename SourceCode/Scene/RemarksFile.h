// A dialogue file: the text box's four scripts in one language. A line "[n]" (n from 0 to 3)
// starts script n; each line after it is one line of the script, typed as it stands; lines
// before the first script are comments, blank lines at the end of a script are dropped. A line
// "[captions]" starts the captions' words: `key=text` lines (see CaptionTexts).
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "Scene/RemarksScripts.h"

class RemarksFile {
public:
    RemarksFile() = default;
    RemarksFile(const RemarksFile&) = delete;
    RemarksFile& operator=(const RemarksFile&) = delete;

    // Reads the file at `path`, typed `stepBytes` bytes a frame (1: the text must be printable
    // ASCII). 0, or -1 when it is missing, unreadable or damaged: a script missing, twice or
    // empty, a line over 255 bytes, a byte the text cannot hold. Nothing is held after -1.
    int Load(const std::string& path, int stepBytes);
    // The same from the file's bytes.
    int Parse(std::string_view bytes, int stepBytes);
    // Script `id` (0 to 3); null for another id or when nothing is held.
    const RemarksScript* Script(int id) const;
    // The caption's words under `key`; null when the file has none or nothing is held.
    const std::string* Caption(const std::string& key) const;

private:
    void Clear();
    void PointScriptsAtTexts(int stepBytes);

    std::array<std::vector<std::string>, kRemarksScriptCount> texts;
    std::array<std::vector<const char*>, kRemarksScriptCount> lines;
    std::array<RemarksScript, kRemarksScriptCount> scripts{};
    std::map<std::string, std::string> captions;
    bool held = false;
};
