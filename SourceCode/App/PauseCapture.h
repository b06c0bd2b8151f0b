// Where the pause capture is written and read back.
#pragma once
#include <string>

// "../Assets/BackGround/GameScene.png" beside the data when that folder may be written (a
// build tree); otherwise GameScene.png in the user's cache folder for the game, created here
// (an installed copy, read-only to its players). "" when neither can be written.
std::string PauseCapturePath();
