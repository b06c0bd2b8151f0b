/*
 * Holds a settings file as a sorted map of texts and converts between that map, the file's text
 * and typed values. Load replaces the map with what Parse finds, and Save writes what Format
 * builds. Values stay text until a typed getter is asked; it returns nothing for text it cannot
 * read, which leaves the fallback to the caller.
 */
#include "Menu/SettingsFile.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Returns a view into the caller's text, valid only as long as that text lives. "\r" counts as a
// space, so files with "\r\n" line ends read the same.
std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Accepts a key only if Parse would return it unchanged: outer spaces would be trimmed, a leading
// "#" would turn the line into a comment, and "=" would cut the key short.
bool IsWritableKey(const std::string& key)
{
    return !key.empty() && key == Trim(key) && key[0] != '#' &&
           key.find_first_of("=\n\r") == std::string::npos;
}

} // namespace

int SettingsFile::Load(const std::string& path)
{
    entries.clear();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before `error`, because status() may set `error` for a missing file too, and that
    // case counts as success.
    if (status.type() == fs::file_type::not_found) return 0;
    if (error || !fs::is_regular_file(status)) return -1;
    if (fs::file_size(path, error) > kMaxFileBytes || error) return -1;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Checks `in`, not `text`: inserting the buffer of an empty file sets the fail bit of `text`,
    // and an empty file is still a good one.
    if (!in) return -1;
    Parse(text.str());
    return 0;
}

int SettingsFile::Save(const std::string& path) const
{
    if (path.empty()) return -1;
    std::error_code error;
    const fs::path target(path);
    // An error here needs no check of its own: without the folder the temporary file does not
    // open, and the test of `out` catches that.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const fs::path temporary = target.string() + ".tmp";
    {
        // The block closes the file before it is renamed. The flush inside brings out a late write
        // error, such as a full disk, while the old file is still untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Format();
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, error);
            return -1;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return -1;
    }
    return 0;
}

void SettingsFile::Parse(std::string_view text)
{
    while (!text.empty()) {
        // On a last line without a line break, find() gives npos and min() takes the rest; the
        // min() on `end + 1` below then empties the view and ends the loop.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // The first "=" splits the line, so a value may hold more of them: "a=b=c" sets "a" to
        // "b=c".
        const size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        if (key.empty()) continue;
        entries[std::string(key)] = std::string(Trim(line.substr(equals + 1)));
    }
}

std::string SettingsFile::Format() const
{
    std::string text = "# " + comment + "\n";
    for (const auto& [key, value] : entries) text += key + "=" + value + "\n";
    return text;
}

std::optional<std::string> SettingsFile::Get(const std::string& key) const
{
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

std::optional<int> SettingsFile::GetInt(const std::string& key) const
{
    const std::optional<std::string> text = Get(key);
    if (!text || text->empty()) return std::nullopt;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars accepts "-" but not "+", so a "+" is skipped when a digit follows: "+5" gives 5,
    // while "+-5" gives nothing.
    if (*first == '+' && last - first > 1 && std::isdigit(static_cast<unsigned char>(first[1])))
        ++first;
    long long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must reach the end of the text, so "12px" gives nothing. Digits too many for a
    // long long still move `end` past them all, and the sign then picks the bound.
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) return (*first == '-') ? INT_MIN : INT_MAX;
    if (error != std::errc()) return std::nullopt;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::optional<bool> SettingsFile::GetBool(const std::string& key) const
{
    const std::optional<std::string> text = Get(key);
    if (!text) return std::nullopt;
    const std::string word = Lower(*text);
    if (word == "on" || word == "true" || word == "yes" || word == "1") return true;
    if (word == "off" || word == "false" || word == "no" || word == "0") return false;
    return std::nullopt;
}

void SettingsFile::Set(const std::string& key, const std::string& value)
{
    // Spaces around the value would be dropped on reading: the same value comes back trimmed.
    if (!IsWritableKey(key) || value.find_first_of("\n\r") != std::string::npos) return;
    entries[key] = std::string(Trim(value));
}

void SettingsFile::SetInt(const std::string& key, int value) { Set(key, std::to_string(value)); }

void SettingsFile::SetBool(const std::string& key, bool value) { Set(key, value ? "on" : "off"); }
