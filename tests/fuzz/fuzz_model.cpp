// The model loader on arbitrary bytes, and everything the game then does with a model: placed,
// every animation attached by name and posed at its start, middle and end through the time
// setter, the collision grid rebuilt from the posed (skinned) world triangles and queried.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "support/AssetUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The game reads models from files, so the bytes become one.
    static const std::string path = "/tmp/tavok-fuzz-model-" + std::to_string(getpid()) + ".mv1";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (!assetuse::UseModelFile(path.c_str())) __builtin_trap();
    std::remove(path.c_str());
    return 0;
}
