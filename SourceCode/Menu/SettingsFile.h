// A settings file: `key=value` lines, read and written whole. Blank lines, lines starting
// with "#" and lines without "=" are skipped; spaces around a key or a value are dropped; of
// two lines with one key the later wins.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

class SettingsFile {
public:
    // Reads the file at `path` in place of what is held. 0 when it was read or does not exist
    // (then nothing is held); -1 when it exists but cannot be read (then nothing is held).
    int Load(const std::string& path);
    // Writes the entries to a temporary file beside `path` and renames it over `path`, so an
    // interrupted save leaves the old file whole; makes the folder first. 0, or -1.
    int Save(const std::string& path) const;

    // Takes the entries of a file's text, over those already held.
    void Parse(std::string_view text);
    // The file's text: a comment line, then one `key=value` line per entry in key order.
    std::string Format() const;

    // The value under `key`; nothing when it is absent.
    std::optional<std::string> Get(const std::string& key) const;
    // A whole number, saturated to int's range; nothing when absent or not a number.
    std::optional<int> GetInt(const std::string& key) const;
    // "on" or "off" (also true/false, yes/no, 1/0, in any case); nothing for anything else.
    std::optional<bool> GetBool(const std::string& key) const;

    // Sets `key` to `value`. A key that is empty or holds "=", "#" first or a line break, or a
    // value with a line break, could not be read back: it is not set.
    void Set(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetBool(const std::string& key, bool value);

    const std::map<std::string, std::string>& Entries() const { return entries; }

    // The first line Format writes, after "# ".
    std::string comment = "Tavok's settings, saved when the pause menu closes.";

private:
    std::map<std::string, std::string> entries;
};
