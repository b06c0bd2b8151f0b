// Steps the scenes share when they hand over.
#pragma once
#include "Object/Fade.h"

class SceneBase;

// True once the pause menu's "BackToTitle" entry was chosen; clears the request.
bool TakeBackToTitleRequest();
// Releases every cached asset and deletes every object.
void ClearWorld();
// Clears the world and returns a new title scene.
SceneBase* ReturnToTitle();
// A black overlay over the whole screen at the fade's opacity.
void DrawFadeOverlay(const Fade& fade);
// The world, then the fade's overlay.
void DrawWorldUnderFade(const Fade& fade);
// A sound that is not playing, or that failed to load (the kit reports -1 for ever), is done:
// waiting on it must not hold the game on a black screen.
inline bool SoundFinished(int playState) { return playState != 1; }
