// Font files on arbitrary bytes, the way the game takes its menu font: the file registered for
// the process, selected by its family, then measured (every glyph rendered and cached).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include "Gfx.h"
#include "support/AssetUse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A new name each time: the kit registers a path once per process.
    static int count = 0;
    const std::string path = "/tmp/tavok-fuzz-font-" + std::to_string(getpid()) + "-" +
                             std::to_string(count++) + ".ttf";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    assetuse::UseFontFile(path.c_str());
    std::remove(path.c_str());
    // Forget this input's face, so the next input of the same family is the one selected and
    // the process does not grow with every input.
    FcConfigAppFontClear(nullptr);
    kit::internal::ShutdownText();
    return 0;
}
