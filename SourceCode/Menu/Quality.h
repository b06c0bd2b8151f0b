// The picture quality levels: how many pixels each draws the 3D world with. Auto lets the
// game choose among the other three from how long its frames take.
#pragma once
#include <optional>
#include <string>

enum class QualityLevel { Low, Medium, High, Auto };

// A share of the canvas for the 3D world, and its multisampling.
struct RenderQuality {
    int scalePercent;
    int samples;
};

// The render quality of a fixed level; Auto has High's until it has chosen.
RenderQuality RenderQualityOf(QualityLevel level);
// "Low", "Medium", "High" or "Auto", as the menu shows it.
const char* QualityName(QualityLevel level);
// Auto with what it draws now, as the menu shows it: "Auto (Low)", or "Auto (25 %)" for a
// render quality below every fixed level's.
std::string AutoChoiceName(QualityLevel chosen, RenderQuality render);
// A level from its name in any case ("low", "Medium", ...); nothing for any other text.
std::optional<QualityLevel> ParseQuality(const std::string& text);
// The menu's order: Auto, Low, Medium, High, then Auto again.
QualityLevel NextQuality(QualityLevel level);
// The same order backwards.
QualityLevel PreviousQuality(QualityLevel level);
