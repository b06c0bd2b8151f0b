// The scene every run starts with.
#pragma once

class SceneBase;

SceneBase* CreateFirstScene();
