// The point-light shader pair: the kit loads GLSL source checked at load time, so the form the
// game loads (.vso/.pso) is a copy of the source. Without sources there is nothing to copy.
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "Generators.h"

namespace assetgen {

bool BuildShaders(const std::string& root) {
    const std::string dir = root + "/SourceCode/Shade/PointLight/";
    const struct {
        const char* source;
        const char* loaded;
    } pairs[] = {{"PointLightVS.glsl", "PointLightVS.vso"}, {"PointLightPS.glsl", "PointLightPS.pso"}};
    bool ok = true;
    for (const auto& pair : pairs) {
        std::vector<uint8_t> bytes;
        if (!std::filesystem::exists(dir + pair.source)) continue;
        ok = ReadFileBytes(dir + pair.source, &bytes) && WriteFileBytes(dir + pair.loaded, bytes) && ok;
    }
    return ok;
}

} // namespace assetgen
