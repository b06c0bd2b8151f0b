// Wall time per frame for each scene visited: what --stats prints at exit.
#pragma once
#include <chrono>
#include <string>
#include <vector>

class SceneBase;

class FrameStats {
public:
    // The next frame is timed from now.
    void Start();
    // A frame of `scene` has ended: its time runs from the end of the one before (or Start).
    void EndFrame(const SceneBase& scene);
    // Counts one frame of `ms` milliseconds for the scene called `name`.
    void Add(const std::string& name, double ms);
    // One line per scene, in the order they were first seen:
    // "stats scene=<Name> frames=<n> median_ms=<x.x> p95_ms=<y.y>\n", the median and the
    // 95th percentile taken by nearest rank. "" when no frame was counted.
    std::string Report() const;

    // The scene's class name (TitleScene, RoomScene, PlayScene, EscapeScene, Ending,
    // PauseMenu); "Scene" for any other.
    static const char* SceneName(const SceneBase& scene);

private:
    struct Scene {
        std::string name;
        std::vector<double> frameMs;
    };
    std::vector<Scene> scenes;
    std::chrono::steady_clock::time_point frameStart = std::chrono::steady_clock::now();
};
