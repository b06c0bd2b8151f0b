// The game: one window. `--quality low|medium|high|auto` sets the picture's quality level.
#include <cstdio>
#include <cstring>
#include <optional>
#include "App/Application.h"
#include "Menu/Settings.h"

int main(int argc, char** argv)
{
    std::optional<QualityLevel> quality;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc) {
            quality = ParseQuality(argv[++i]);
            if (quality) continue;
        }
        std::fprintf(stderr, "usage: tavok [--quality low|medium|high|auto]\n");
        return 2;
    }
    Application app;
    if (app.Setup() != 0) return 1;
    if (quality) SetQuality(*quality);
    app.Run();
    return 0;
}
