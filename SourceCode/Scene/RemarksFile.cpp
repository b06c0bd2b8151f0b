/*
 * Reads a dialogue file into scripts and caption words, all or nothing. Load takes in the bytes
 * and Parse sorts them line by line into sections, refusing the whole file at the first damaged
 * line. Only when all scripts have text are the pointer tables built over the stored strings and
 * the object marked as held, which Script and Caption check before giving anything out.
 */
#include "Scene/RemarksFile.h"
#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// The text box stores a line in 256 bytes with its terminator.
constexpr size_t kMaxLineBytes = 255;
// The four scripts take a few kilobytes in any language.
constexpr std::streamsize kMaxFileBytes = 1 << 16;

// Also a value of `current` in Parse, so it must differ from -1 (no section yet) and from every
// script id.
constexpr int kCaptionsSection = -3;

// The script a line "[n]" starts; -1 for any other line, -2 for "[n]" past the last script,
// kCaptionsSection for "[captions]".
int ScriptHeader(std::string_view line)
{
    if (line == "[captions]") return kCaptionsSection;
    // The form is exact: "[2]" gives 2 and "[7]" gives -2, while "[12]" has four characters and
    // counts as ordinary text.
    if (line.size() != 3 || line[0] != '[' || line[2] != ']' || line[1] < '0' || line[1] > '9')
        return -1;
    const int id = line[1] - '0';
    return id < kRemarksScriptCount ? id : -2;
}

bool IsTypeable(std::string_view line, int stepBytes)
{
    if (line.size() > kMaxLineBytes) return false;
    // A zero byte would end the line early; single-byte text is ASCII, so no byte of it can
    // be taken for half of a Shift-JIS character.
    return std::none_of(line.begin(), line.end(), [stepBytes](char c) {
        // A plain char may be signed, and a byte over 0x7F would then compare as negative.
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0 || (stepBytes == 1 && (byte < 0x20 || byte > 0x7E));
    });
}

} // namespace

int RemarksFile::Load(const std::string& path, int stepBytes)
{
    Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    // One byte more than the limit, so a file that is too long shows: 65536 bytes pass, and a
    // longer file reads 65537. A shorter file ends the read with eof and fail set, which is why
    // only bad() is tested.
    std::string bytes(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), kMaxFileBytes + 1);
    if (in.bad() || in.gcount() > kMaxFileBytes) return -1;
    bytes.resize(static_cast<size_t>(in.gcount()));
    return Parse(bytes, stepBytes);
}

int RemarksFile::Parse(std::string_view bytes, int stepBytes)
{
    Clear();
    if (stepBytes != 1 && stepBytes != 2) return -1;
    int current = -1;
    std::array<bool, kRemarksScriptCount> seen{};
    while (!bytes.empty()) {
        // Without a final newline find returns npos, and the minimum makes the rest of the bytes
        // the last line.
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const int header = ScriptHeader(line);
        // Lines before the first section are not checked; caption lines are, by the same rule as
        // script lines.
        const bool damaged = header == -2 || (header >= 0 && seen[header]) ||
                             (header == -1 && current != -1 && !IsTypeable(line, stepBytes));
        if (damaged) {
            Clear();
            return -1;
        }
        if (header == kCaptionsSection) {
            current = kCaptionsSection;
        } else if (current == kCaptionsSection) {
            // The first '=' splits the line, so later ones belong to the text, and a repeated key
            // keeps its last words. The section runs to the end of the file: a "[n]" line in it
            // has no '=' and is passed over, so the scripts must come before it.
            const size_t equals = line.find('=');
            if (equals != std::string_view::npos)
                captions[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        } else if (header >= 0) {
            current = header;
            seen[header] = true;
        } else if (current >= 0) {
            texts[current].emplace_back(line);
        }
    }
    for (auto& script : texts) {
        while (!script.empty() && script.back().empty()) script.pop_back();
    }
    // Runs after the trimming, so a script of blank lines alone counts as empty.
    if (std::any_of(texts.begin(), texts.end(), [](const auto& script) { return script.empty(); })) {
        Clear();
        return -1;
    }
    PointScriptsAtTexts(stepBytes);
    return 0;
}

const std::string* RemarksFile::Caption(const std::string& key) const
{
    const auto found = captions.find(key);
    return held && found != captions.end() ? &found->second : nullptr;
}

const RemarksScript* RemarksFile::Script(int id) const
{
    if (!held || id < 0 || id >= kRemarksScriptCount) return nullptr;
    return &scripts[id];
}

// Ends the life of every pointer that Script and Caption have given out.
void RemarksFile::Clear()
{
    for (auto& script : texts) script.clear();
    for (auto& script : lines) script.clear();
    captions.clear();
    scripts = {};
    held = false;
}

void RemarksFile::PointScriptsAtTexts(int stepBytes)
{
    for (int id = 0; id < kRemarksScriptCount; ++id) {
        for (const std::string& text : texts[id]) lines[id].push_back(text.c_str());
        // Taken once the list is complete, since push_back may move its storage. The scripts point
        // into lines and those into texts, so neither may change while the scripts are in use.
        scripts[id] = RemarksScript{lines[id].data(), static_cast<int>(lines[id].size()), stepBytes};
    }
    held = true;
}
