/*
 * Builds what the ghosts share: the model first, then the animation controller bound to it, then
 * the sounds tied to the ghost's position. Derived ghosts switch animation through
 * RequestAnimation, which keeps animationIndex in step.
 */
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
    animation->Register(Idle, "../Assets/Chara/Ghost/GhostIdle.mv1", 30.0f, true);
    animation->Register(Walk, "../Assets/Chara/Ghost/GhostWalk.mv1", 30.0f, true);
    animation->Register(Sad, "../Assets/Chara/Ghost/GhostSad.mv1", 30.0f, true);
    animation->Register(Move, "../Assets/Chara/Ghost/GhostMove.mv1", 30.0f, true);
    // Played directly, because RequestAnimation would take the initial index as already requested
    // and start nothing.
    animation->Play(animationIndex);

    sounds = std::make_unique<SoundSet>();
    sounds->origin = &position;
    sounds->Add("../Assets/Sound/GhostWalkSE.mp3", GhostWalkSE,
                SoundPlacement::Flat, SoundVolume::Bgm);
    sounds->Add("../Assets/Sound/GhostScreamSE.mp3", GhostScreamSE,
                SoundPlacement::Positional, SoundVolume::SE);
    sounds->Add("../Assets/Sound/EscapeBgm.mp3", EscapeBgm,
                SoundPlacement::Positional, SoundVolume::Bgm);
}

// Defined here, where AnimController and SoundSet are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
GhostBase::~GhostBase() = default;

void GhostBase::RequestAnimation(int index)
{
    ::RequestAnimation(*animation, animationIndex, index);
}
