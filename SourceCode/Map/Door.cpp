/*
 * Runs a door from its animation, its prompt and one key. Update advances the swing and, once that
 * has finished, opens the door if the prompt is hidden, or starts the closing swing if the key or
 * pad button B is held. Closing does not show the prompt again, so a prompt still hidden when the
 * swing ends makes the door open by itself. Without a player only the animation, the collision and
 * the sounds go on.
 */
#include "Map/Door.h"

#include "Chara/Action.h"
#include "Chara/Collision.h"
#include "Menu/Settings.h"
#include "Object/ObjManager.h"
#include "Resource/AnimController.h"
#include "Resource/AssetCache.h"
#include "Resource/SoundSet.h"
#include "kit/Gamepad.h"
#include "kit/Input.h"
#include "kit/Model.h"

namespace {
constexpr kit::Vec3 kDoorScale{0.11f, 0.12f, 0.11f};
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kPromptHeight = 20.0f;
constexpr float kSwingSpeed = 30.0f;
constexpr const char* kOpenSwing = "../Assets/Map/Door/DoorOpen.mv1";
constexpr const char* kCloseSwing = "../Assets/Map/Door/DoorClose.mv1";
} // namespace

Door::Door(Vec3 where, Vec3 facingXY) : ObjBase(ObjTag::Furniture)
{
    position = where;
    facing = {facingXY.x, facingXY.y, 0.0f};
    model = AssetCache::Get()->LoadModel("../Assets/Map/Door/Door.mv1");
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, kDoorScale);

    animation = std::make_unique<AnimController>(model);
    RegisterOpeningSwing();
    animation->Register(ClosingSwing, kCloseSwing, kSwingSpeed, false);
    // Shut from the first update on: the end pose of the closing animation.
    animation->Play(ClosingSwing);
    animation->time = animation->CurrentTotalTime();

    sphere.centerOffset = {0.0f, 5.0f, 0.0f};
    sphere.radius = 15.0f;
    sphere.center = position;

    sounds = std::make_unique<SoundSet>();
    // The set is given a pointer to the door's own position, not a copy, so the door must stay at
    // one address while the set is in use.
    sounds->origin = &position;
    sounds->Add("../Assets/Sound/DoorOpenSE.mp3", DoorOpenSE,
                SoundPlacement::Positional, SoundVolume::SE);
    sounds->Add("../Assets/Sound/DoorCloseSE.mp3", DoorCloseSE,
                SoundPlacement::Positional, SoundVolume::SE);

    // Registered before the door itself, which its creator adds afterwards.
    prompt = new Action(position);
    ObjManager::Get()->Add(prompt);
}

// Defined here because the unique_ptr members need the complete AnimController and SoundSet, which
// the header only forward declares.
Door::~Door() = default;

// Either branch fills the OpeningSwing slot, so Open can play it without knowing which file
// serves.
void Door::RegisterOpeningSwing()
{
    // Without its own file the door still opens: the closing swing played backwards.
    if (AssetCache::Get()->LoadAnimSource(kOpenSwing) != -1)
        animation->Register(OpeningSwing, kOpenSwing, kSwingSpeed, false);
    else
        animation->Register(OpeningSwing, kCloseSwing, -kSwingSpeed, false);
}

void Door::Open()
{
    if (state == DoorState::Opening) return;
    state = DoorState::Opening;
    animation->Play(OpeningSwing);
    prompt->visible = false;
    sounds->Play(DoorOpenSE, kPlayOnce);
}

void Door::FollowPlayer(const ObjBase& player)
{
    // One unit from the door toward the player, then raised. With the door at the origin and the
    // player at (30, 0, 40), the prompt goes to (0.6, 20, 0.8).
    const Vec3 towardPlayer = Normalize(player.position - position);
    prompt->position = position + towardPlayer + Vec3{0.0f, kPromptHeight, 0.0f};
}

void Door::Update(float dt)
{
    animation->Advance(dt);
    if (const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player)) {
        FollowPlayer(*player);
        if (animation->Finished()) {
            if (!prompt->visible && state != DoorState::Opening) Open();
            const bool closeHeld =
                kit::IsKeyDown(Settings::Get()->keys.GetKey(KeyAction::CloseDoors)) ||
                kit::IsGamepadButtonDown(kit::PAD_B);
            // Opening is kept after the swing ends, so here it also means a door standing open.
            if (closeHeld && state == DoorState::Opening) {
                state = DoorState::Closing;
                animation->Play(ClosingSwing);
                sounds->Play(DoorCloseSE, kPlayOnce);
            }
        }
    }
    OrientModel(model, facing, kQuarterTurn);
    // The visible model doubles as the collision model, so it must be animated and turned before
    // the collision is refreshed.
    collisionModel = model;
    UpdateCollision();
    sounds->Update3D(DoorOpenSE, position);
    sounds->Update3D(DoorCloseSE, position);
}

void Door::Draw() { DrawModel(); }
