/*
 * Builds the opening scene when the returned function is called, not when it is made, so the
 * settings file is looked for at that moment.
 */
#include "App/FirstScene.h"
#include <filesystem>
#include <system_error>
#include "Scene/CalibrationScene.h"
#include "Scene/TitleScene.h"

SceneBase* CreateFirstScene()
{
    return new TitleScene();
}

std::function<SceneBase*()> FirstSceneFor(const std::string& settingsPath)
{
    return [settingsPath]() -> SceneBase* {
        std::error_code error;
        const auto type = std::filesystem::symlink_status(settingsPath, error).type();
        SceneBase* title = CreateFirstScene();
        // Only a definite "not found" counts as a first start; a failed lookup of another kind
        // gives the title.
        if (settingsPath.empty() || type != std::filesystem::file_type::not_found) return title;
        return new CalibrationScene(title, settingsPath);
    };
}
