#include "Chara/Man.h"

#include "Chara/Action.h"
#include "Chara/Collision.h"
#include "Object/ObjManager.h"
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "Scene/Remarks.h"
#include "kit/Model.h"

Man::Man() : ObjBase(ObjTag::Man)
{
    model = AssetCache::Get()->LoadModel("../Assets/Chara/Man/ManModel.mv1");
    position = {-55.0f, 0.0f, 30.0f};
    facing = {0.0f, 0.0f, -1.0f};
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, kit::Vec3{0.02f, 0.02f, 0.02f});

    animation = std::make_unique<AnimController>(model);
    animation->Register(Crying, "../Assets/Chara/Man/ManCrying.mv1", 30.0f, true);
    animation->Register(Dying, "../Assets/Chara/Man/ManDying.mv1", 30.0f, false);
    animation->Play(animationIndex);

    sounds = std::make_unique<SoundSet>();
    sounds->origin = &position;
    sounds->Add("../Assets/Sound/ManHurtSE.mp3", ManHurtSE,
                SoundPlacement::Positional, SoundVolume::Bgm);
    sounds->Add("../Assets/Sound/BodyFallSE.mp3", BodyFallSE,
                SoundPlacement::Positional, SoundVolume::Bgm);

    prompt = new Action(position + Vec3{0.0f, 0.0f, 5.0f});
    ObjManager::Get()->Add(prompt);
}

Man::~Man()
{
    // He is removed as his body lands: the fall is heard to its end, and the cache releases
    // the sounds later.
    sounds->LeaveHandlesToCache();
}

void Man::Update(float dt)
{
    animation->Advance(dt);
    const Vec3 modelAxis = RotateY(facing, kPi);
    if (!prompt->visible) Engage();
    kit::SetModelOrientation(model, modelAxis, kit::Vec3{0.0f, 1.0f, 0.0f}, 0.0f);
    sounds->Update3D(ManHurtSE, position);
    sounds->Update3D(BodyFallSE, position);
}

void Man::Engage()
{
    ObjManager& objects = *ObjManager::Get();
    turning = true;
    // Without a player there is no one to turn to this frame.
    if (const ObjBase* player = objects.FirstOfTag(ObjTag::Player)) {
        toPlayer = Normalize(player->position - position);
        const FaceStep step = FaceToward(facing, toPlayer);
        facing = step.facing;
        if (step.reached) turning = false;
    }
    // Any text box on screen holds the dying back, not only his own.
    if (!objects.FirstOfTag(ObjTag::Remarks) && dialogueStarted) {
        if (animationIndex != Dying) {
            RequestAnimation(Dying);
            sounds->Play(ManHurtSE, kPlayOnce);
        }
        if (sounds->IsPlaying(ManHurtSE) == 0) sounds->Play(BodyFallSE, kPlayOnce);
    }
    if (animationIndex == Dying && DyingAnimationOver()) alive = false;
    if (!turning && !dialogueStarted) {
        objects.Add(new Remarks(kDialogueScript));
        dialogueStarted = true;
    }
}

void Man::RequestAnimation(int index)
{
    ::RequestAnimation(*animation, animationIndex, index);
}

bool Man::DyingAnimationOver() const
{
    // A dying animation that failed to load ends at once: it must not keep the story waiting.
    return animation->current != Dying || animation->Finished();
}

void Man::Draw() { DrawModel(); }
