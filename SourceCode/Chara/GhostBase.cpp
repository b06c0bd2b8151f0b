#include "Chara/GhostBase.h"

#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Model.h"

GhostBase::GhostBase() : ObjBase(ObjTag::Ghost)
{
    model = AssetCache::Get()->LoadModel("../Assets/Chara/Ghost/GhostModel.mv1");
    facing = {-1.0f, 0.0f, 0.0f};
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, kit::Vec3{0.02f, 0.02f, 0.02f});

    animation = std::make_unique<AnimController>(model);
    for (const char* path : {"../Assets/Chara/Ghost/GhostIdle.mv1", "../Assets/Chara/Ghost/GhostWalk.mv1",
                             "../Assets/Chara/Ghost/GhostSad.mv1", "../Assets/Chara/Ghost/GhostMove.mv1"})
        animation->Register(path, 30.0f, true);
    animation->Play(animationIndex);

    sounds = std::make_unique<SoundSet>();
    sounds->origin = &position;
    sounds->Add("../Assets/Sound/GhostWalkSE.mp3", GhostWalkSE, false, false);
    sounds->Add("../Assets/Sound/GhostScreamSE.mp3", GhostScreamSE, true, true);
    sounds->Add("../Assets/Sound/EscapeBgm.mp3", EscapeBgm, true, false);
}

GhostBase::~GhostBase() = default;

void GhostBase::RequestAnimation(int index)
{
    ::RequestAnimation(*animation, animationIndex, index);
}
