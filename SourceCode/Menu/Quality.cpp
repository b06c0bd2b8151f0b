#include "Menu/Quality.h"
#include <algorithm>
#include <array>
#include <cctype>

namespace {
struct LevelInfo {
    QualityLevel level;
    const char* name;
    RenderQuality render;
};

// High is the full picture: the whole canvas with 4x multisampling.
constexpr std::array<LevelInfo, 4> kLevels = {{
    {QualityLevel::Low, "Low", {50, 1}},
    {QualityLevel::Medium, "Medium", {75, 2}},
    {QualityLevel::High, "High", {100, 4}},
    {QualityLevel::Auto, "Auto", {100, 4}},
}};

const LevelInfo& InfoOf(QualityLevel level)
{
    return kLevels[static_cast<size_t>(level)];
}
} // namespace

RenderQuality RenderQualityOf(QualityLevel level) { return InfoOf(level).render; }

const char* QualityName(QualityLevel level) { return InfoOf(level).name; }

std::optional<QualityLevel> ParseQuality(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const LevelInfo& info : kLevels) {
        std::string name = info.name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == name) return info.level;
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
