// The game: reads the command line, finds its data, opens its window and runs.
#include <cstdio>
#include <ctime>
#include "App/Application.h"
#include "App/CommandLine.h"
#include "App/FrameStats.h"
#include "App/GameFolder.h"
#include "App/RunSeed.h"
#include "Menu/Settings.h"
#include "kit/Sound.h"

// Exits with 0 after a run, the help or the version, 2 on a bad command line and 1 when setup
// fails.
int main(int argc, char** argv)
{
    CommandLine commandLine;
    if (!commandLine.Parse(argc, argv)) {
        std::fprintf(stderr, "tavok: %s\n%s", commandLine.Error().c_str(),
                     CommandLine::Usage().c_str());
        return 2;
    }
    const LaunchOptions& options = commandLine.Options();
    // Help and version are answered before the working folder changes or a window opens, so they
    // need neither the game's data nor a display.
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tavok %s\n", TAVOK_VERSION);
        return 0;
    }

    // Has to precede Setup, because the game's data is named by paths relative to the working
    // folder, such as "../Assets".
    MoveToGameFolder();
    // Once, at start: the lamps flicker differently from one game to the next.
    SetRunSeed(static_cast<uint32_t>(std::time(nullptr)));
    kit::Config config = Application::DefaultConfig();
    // With neither --fullscreen nor --windowed given, the game starts in a window.
    config.fullscreen = options.fullscreen.value_or(false);
    Application app;
    app.SetSettingsPath(UserSettingsPath());
    app.SetCheckpointPath(UserCheckpointPath());
    if (app.Setup(config, FirstSceneFor(UserSettingsPath())) != 0) {
        std::fprintf(stderr, "tavok: cannot open the game's window: %s\n", kit::GetInitError());
        return 1;
    }
    SetForThisGameOnly(*Settings::Get(), [&options](Settings& settings) {
        if (options.quality) settings.quality = *options.quality;
        if (options.language) settings.language = *options.language;
        // The command line takes only degrees within the setting's range.
        if (options.fieldOfView) settings.fieldOfView = *options.fieldOfView;
        // The flags can only switch a setting on; when one is absent, the player's own setting
        // stands, as it does for the optional values above.
        if (options.invertY) settings.invertY = true;
        if (options.reducedFlashing) settings.reducedFlashing = true;
        if (options.captions) settings.captions = true;
        if (options.chaseAssist) settings.chaseAssist = true;
    });
    if (kit::GetMixRate() == 0) std::fputs("no sound device; playing silent\n", stderr);

    FrameStats stats;
    if (options.stats) {
        app.SetFrameListener([&stats](const SceneBase& scene) { stats.EndFrame(scene); });
    }
    // Restarts the clock just before the loop, so that the first frame's time does not include the
    // setup.
    stats.Start();
    app.Run();
    if (options.stats) std::fputs(stats.Report().c_str(), stdout);
    return 0;
}
