/*
 * Keeps each picture level's name and render quality in one table and steps through the levels in
 * the menu's order. QualityName and ParseQuality read the same table, so a name that was written
 * out reads back as the same level. The order of stepping lives apart from the table, in
 * NextQuality, and PreviousQuality is derived from it.
 */
#include "Menu/Quality.h"
#include <array>
#include <cctype>

namespace {
struct LevelInfo {
    QualityLevel level;
    const char* name;
    RenderQuality render;
};

// High is the full picture: the whole canvas with 4x multisampling. Medium has none: on a
// software renderer 2x multisampling costs more than the pixels it saves.
constexpr std::array<LevelInfo, 4> kLevels = {{
    {QualityLevel::Low, "Low", {35, 1}},
    {QualityLevel::Medium, "Medium", {75, 1}},
    {QualityLevel::High, "High", {100, 4}},
    {QualityLevel::Auto, "Auto", {100, 4}},
}};

// Indexes the table by the enum's value, so the rows must stay in the enum's order.
const LevelInfo& InfoOf(QualityLevel level)
{
    return kLevels[static_cast<size_t>(level)];
}
} // namespace

RenderQuality RenderQualityOf(QualityLevel level) { return InfoOf(level).render; }

const char* QualityName(QualityLevel level) { return InfoOf(level).name; }

std::string AutoChoiceName(QualityLevel chosen, RenderQuality render)
{
    // Low's scale is 35, so a scale of 25 gives "Auto (25 %)", while 35 or more gives the chosen
    // level's name.
    const bool belowLow = render.scalePercent < RenderQualityOf(QualityLevel::Low).scalePercent;
    const std::string what = belowLow ? std::to_string(render.scalePercent) + " %" : QualityName(chosen);
    return std::string(QualityName(QualityLevel::Auto)) + " (" + what + ")";
}

std::optional<QualityLevel> ParseQuality(const std::string& text)
{
    const auto lower = [](std::string word) {
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    };
    for (const LevelInfo& info : kLevels) {
        if (lower(text) == lower(info.name)) return info.level;
    }
    return std::nullopt;
}

QualityLevel NextQuality(QualityLevel level)
{
    switch (level) {
    case QualityLevel::Auto: return QualityLevel::Low;
    case QualityLevel::Low: return QualityLevel::Medium;
    case QualityLevel::Medium: return QualityLevel::High;
    case QualityLevel::High: return QualityLevel::Auto;
    }
    return QualityLevel::Auto;
}

QualityLevel PreviousQuality(QualityLevel level)
{
    // Goes round the cycle until the next step would be `level`: from Low it passes Medium and
    // High and stops at Auto. The loop ends because NextQuality comes back to every level.
    QualityLevel previous = level;
    while (NextQuality(previous) != level) previous = NextQuality(previous);
    return previous;
}
