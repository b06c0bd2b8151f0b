/*
 * Moves whole files between memory and disk as raw bytes and reports the outcome as a bool;
 * writing makes the parent folders first, so a caller may name a path in a folder that does not
 * exist yet.
 */
#include "Files.h"

#include <filesystem>
#include <fstream>

namespace assetgen {

bool MakeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The answer comes from this check because create_directories also returns false when the
    // folder was already there.
    return std::filesystem::is_directory(path, error);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !MakeDirectories(parent.string())) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace assetgen
