// What the game does with its own files (the dialogue, the settings), shared by their fuzz
// targets and by the test that replays the fuzzers' corpus. Each returns false when a reader
// answered something incoherent; a file it refuses is fine. The readers are plain C++ with no
// kit in them: the fuzz build compiles them from their sources.
#pragma once
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Menu/SettingsFile.h"
#include "Scene/RemarksFile.h"

namespace gamefileuse {

inline std::string ReadBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Read in both step sizes: taken whole, with every line one the text box can type, or
// refused with nothing kept.
inline bool UseDialogueBytes(std::string_view bytes)
{
    for (int step : {1, 2}) {
        RemarksFile file;
        if (file.Parse(bytes, step) != 0) {
            if (file.Script(0)) return false;
            continue;
        }
        for (int id = 0; id < kRemarksScriptCount; ++id) {
            const RemarksScript* script = file.Script(id);
            if (!script || script->lineCount < 1 || script->stepBytes != step) return false;
            for (int i = 0; i < script->lineCount; ++i) {
                const char* line = script->lines[i];
                if (std::strlen(line) > 255) return false;
                for (const char* c = line; step == 1 && *c; ++c)
                    if (*c < 0x20 || *c > 0x7E) return false;
            }
        }
    }
    return true;
}

// Whatever is read is written back and read again as the same entries, and every value
// answers the typed lookups.
inline bool UseSettingsBytes(std::string_view bytes)
{
    SettingsFile file;
    file.Parse(bytes);
    for (const auto& [key, value] : file.Entries()) {
        file.GetInt(key);
        file.GetBool(key);
    }
    SettingsFile again;
    again.Parse(file.Format());
    return again.Entries() == file.Entries();
}

inline bool UseDialogueFile(const char* path) { return UseDialogueBytes(ReadBytes(path)); }
inline bool UseSettingsFile(const char* path) { return UseSettingsBytes(ReadBytes(path)); }

} // namespace gamefileuse
