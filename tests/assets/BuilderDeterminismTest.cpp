// Two runs of the asset builder give the same files, byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root, so the same file has the same key in both trees although
// they lie in different folders. Directories are skipped, so an empty one leaves no entry.
std::map<std::string, std::vector<char>> ReadTree(const fs::path& root) {
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = std::vector<char>((std::istreambuf_iterator<char>(in)), {});
    }
    return files;
}

TEST(AssetBuilder, TwoRunsWriteIdenticalFiles) {
    const ScratchFolder scratch("tavok-assetgen");
    const fs::path first = scratch.path / "first", second = scratch.path / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    for (const fs::path& root : {first, second}) {
        // The quotes keep each path a single argument when it contains spaces.
        const std::string command = std::string("\"") + TAVOK_ASSETGEN + "\" \"" + root.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const auto a = ReadTree(first), b = ReadTree(second);
    // Two empty trees would also be identical. The minimum rules that out: 29 + 13 + 5 + 1 = 48.
    EXPECT_GE(a.size(), 48u);   // 29 models, 13 sounds, 5 pictures and the font at least
    // With equal counts, finding each name of the first tree in the second proves the name sets
    // match, so no reverse pass is needed.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

} // namespace
