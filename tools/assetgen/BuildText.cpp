// The dialogue files: the Japanese one written from the game's built-in scripts (its own
// fallback, so the two can never differ), the English one copied from data/Text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Files.h"
#include "Generators.h"
#include "Scene/CaptionTexts.h"
#include "Scene/RemarksScripts.h"

namespace assetgen {
namespace {

constexpr const char* kJapaneseHeader =
    "# Tavok's dialogue in Japanese, in Shift-JIS. \"[n]\" starts script n (0 the room, 1 the\n"
    "# dream house, 2 the stranger, 3 the epilogue); each line after it starts a new row of the\n"
    "# text box and is typed two bytes a frame. \"/\" waits for the button, \"|\" clears the box,\n"
    "# \"^\" ends the script. \"[captions]\" starts the captions' words, one key=text line each.\n";

std::vector<uint8_t> JapaneseFile() {
    std::string text = kJapaneseHeader;
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        text += "[" + std::to_string(id) + "]\n";
        for (int i = 0; i < kRemarksScripts[id].lineCount; ++i)
            text += std::string(kRemarksScripts[id].lines[i]) + "\n";
    }
    text += "[captions]\n";
    for (const CaptionText& caption : kCaptionTexts)
        text += std::string(caption.key) + "=" + caption.text + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

bool BuildText(const std::string& root) {
    const std::string dir = root + "/Assets/Text/";
    // The folder holds only what is written here: a file dropped from the build goes too.
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    std::vector<uint8_t> english;
    return WriteFileBytes(dir + "Remarks_ja.txt", JapaneseFile()) &&
           ReadFileBytes(std::string(ASSETGEN_SOURCE_DIR) + "/data/Text/Remarks_en.txt", &english) &&
           WriteFileBytes(dir + "Remarks_en.txt", english);
}

} // namespace assetgen
