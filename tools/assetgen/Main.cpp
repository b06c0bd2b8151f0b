// assetgen <root>: writes the game's assets under <root>/Assets.
#include <cstdio>

#include "Generators.h"

// The steps run in table order. A failed step is reported and counted but does not stop the later
// ones, so one run names every step that failed. The exit status is 2 for a wrong argument count,
// 1 after a failed step and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <repository root>\n");
        return 2;
    }
    const std::string root = argv[1];
    struct Step {
        const char* name;
        bool (*build)(const std::string&);
    };
    const Step steps[] = {
        {"maps", assetgen::BuildMaps},           {"furniture", assetgen::BuildFurniture},
        {"characters", assetgen::BuildCharacters}, {"sounds", assetgen::BuildSounds},
        {"pictures", assetgen::BuildPictures},   {"font", assetgen::BuildFont},
        {"shaders", assetgen::BuildShaders},     {"text", assetgen::BuildText},
    };
    int failures = 0;
    for (const Step& step : steps) {
        if (!step.build(root)) {
            std::fprintf(stderr, "assetgen: %s failed\n", step.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
