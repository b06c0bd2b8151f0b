#include "App/FirstScene.h"
#include "Scene/TitleScene.h"

SceneBase* CreateFirstScene()
{
    return new TitleScene();
}
