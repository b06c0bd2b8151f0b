// The game: reads the command line, finds its data, opens its window and runs.
#include <cstdio>
#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/FrameStats.h"
#include "App/GameFolder.h"
#include "Menu/Settings.h"
#include "kit/Sound.h"

int main(int argc, char** argv)
{
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv)) {
        std::fprintf(stderr, "tavok: %s\n%s", commandLine.Error().c_str(),
                     CommandLine::Usage().c_str());
        return 2;
    }
    const LaunchOptions& options = commandLine.Options();
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tavok %s\n", TAVOK_VERSION);
        return 0;
    }

    MoveToGameFolder();
    kit::Config config = Application::DefaultConfig();
    config.fullscreen = options.fullscreen.value_or(false);
    Application app;
    app.SetSettingsPath(UserSettingsPath());
    app.SetCheckpointPath(UserCheckpointPath());
    if (app.Setup(config, FirstSceneFor(UserSettingsPath())) != 0) {
        std::fprintf(stderr, "tavok: cannot open the game's window: %s\n", kit::GetInitError());
        return 1;
    }
    SetForThisGameOnly([&options] {
        if (options.quality) SetQuality(*options.quality);
        if (options.language) SetLanguage(*options.language);
        if (options.fieldOfView) SetValue("FieldOfView", *options.fieldOfView);
        if (options.invertY) SetFlag("InvertY", true);
        if (options.reducedFlashing) SetFlag("ReducedFlashing", true);
        if (options.captions) SetFlag("Captions", true);
        if (options.chaseAssist) SetFlag("ChaseAssist", true);
    });
    if (kit::GetMixRate() == 0) std::fputs("no sound device; playing silent\n", stderr);

    FrameStats stats;
    if (options.stats) {
        app.SetFrameListener([&stats](const SceneBase& scene) { stats.EndFrame(scene); });
    }
    stats.Start();
    app.Run();
    if (options.stats) std::fputs(stats.Report().c_str(), stdout);
    return 0;
}
