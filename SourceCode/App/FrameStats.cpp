/*
 * Groups frame times by scene name and reduces them to a median and a 95th percentile at the end.
 * Start sets the first reference time, each EndFrame measures from the last one and passes the
 * result to Add, and Report works on what Add has gathered. Every time is kept until then, so
 * memory grows with the number of frames.
 */
#include "App/FrameStats.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeindex>
#include <utility>
#include "Menu/PauseMenu.h"
#include "Scene/Ending.h"
#include "Scene/EscapeScene.h"
#include "Scene/PlayScene.h"
#include "Scene/RoomScene.h"
#include "Scene/TitleScene.h"

namespace {

// The value at rank ceil(fraction * n) of the sorted times.
double NearestRank(const std::vector<double>& sorted, double fraction)
{
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // Ranks count from 1 and indexes from 0: with 10 times, 0.95 gives rank 10 and index 9, and
    // 0.5 gives index 4. The list must not be empty; Add ensures this by pushing a time into each
    // entry it creates.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

void FrameStats::Start()
{
    frameStart = std::chrono::steady_clock::now();
}

void FrameStats::EndFrame(const SceneBase& scene)
{
    const auto now = std::chrono::steady_clock::now();
    Add(SceneName(scene), std::chrono::duration<double, std::milli>(now - frameStart).count());
    // Reusing the one clock reading leaves no gap between frames.
    frameStart = now;
}

void FrameStats::Add(const std::string& name, double ms)
{
    auto found = std::find_if(scenes.begin(), scenes.end(),
                              [&](const Scene& scene) { return scene.name == name; });
    if (found == scenes.end()) found = scenes.insert(scenes.end(), Scene{name, {}});
    found->frameMs.push_back(ms);
}

std::string FrameStats::Report() const
{
    std::string report;
    for (const Scene& scene : scenes) {
        std::vector<double> sorted = scene.frameMs;
        std::sort(sorted.begin(), sorted.end());
        char line[256];
        std::snprintf(line, sizeof line, "stats scene=%s frames=%zu median_ms=%.1f p95_ms=%.1f\n",
                      scene.name.c_str(), sorted.size(), NearestRank(sorted, 0.5),
                      NearestRank(sorted, 0.95));
        report += line;
    }
    return report;
}

const char* FrameStats::SceneName(const SceneBase& scene)
{
    static const std::pair<std::type_index, const char*> kNames[] = {
        {typeid(TitleScene), "TitleScene"}, {typeid(RoomScene), "RoomScene"},
        {typeid(PlayScene), "PlayScene"},   {typeid(EscapeScene), "EscapeScene"},
        {typeid(Ending), "Ending"},         {typeid(PauseMenu), "PauseMenu"},
    };
    // This is the object's dynamic type and must match exactly: a class derived from a listed one
    // is reported as "Scene".
    const std::type_index type = typeid(scene);
    for (const auto& [known, name] : kNames) {
        if (known == type) return name;
    }
    return "Scene";
}
