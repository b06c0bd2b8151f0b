// Writing the builder's output files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes the bytes, creating the parent directories. False when the file could not be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Reads a whole file; false when it is missing or unreadable.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
// Creates a directory and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

} // namespace assetgen
