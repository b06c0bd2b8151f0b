// Where Load resumes: the play scene stores itself here when the escape starts. Holds the
// scene without owning it (the Application owns every scene).
#pragma once
#include "Object/ProcessWide.h"

class SceneBase;

class CheckpointSlot : public ProcessWide<CheckpointSlot> {
public:
    SceneBase* scene = nullptr;
};
