// The scene every run starts with.
#pragma once
#include <functional>
#include <string>

class SceneBase;

// The title.
SceneBase* CreateFirstScene();
// The title, behind the brightness calibration on a first start: when there is no settings
// file at `settingsPath` yet (a path of "" has nowhere to remember it: the title alone).
std::function<SceneBase*()> FirstSceneFor(const std::string& settingsPath);
