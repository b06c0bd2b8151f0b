// Reading the JSON part of the game's model files (.mv1 files are glTF binaries) in tests.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavoktest {

// The JSON chunk of a GLB file, or null when the file is missing or not one.
inline nlohmann::json ReadGlbJson(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
        return v;
    };
    if (bytes.size() < 20 || u32(0) != 0x46546C67 || u32(16) != 0x4E4F534A) return nullptr;
    const size_t length = u32(12);
    if (20 + length > bytes.size()) return nullptr;
    return nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + long(length), nullptr, false);
}

inline std::vector<std::string> GlbNodeNames(const nlohmann::json& gltf) {
    std::vector<std::string> names;
    for (const auto& node : gltf.value("nodes", nlohmann::json::array())) names.push_back(node.value("name", ""));
    return names;
}

} // namespace tavoktest
