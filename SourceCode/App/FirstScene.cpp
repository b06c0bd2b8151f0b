#include "App/FirstScene.h"
#include "App/StandInTitleScene.h"

SceneBase* CreateFirstScene()
{
    return new StandInTitleScene();
}
