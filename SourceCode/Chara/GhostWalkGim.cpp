#include "Chara/GhostWalkGim.h"

#include "Chara/Collision.h"
#include "Object/ObjManager.h"
#include "Resource/AnimController.h"
#include "Resource/SoundSet.h"
#include "kit/Collision.h"
#include "kit/Model.h"

namespace {
// The sight line runs from just behind the ghost to the player's body, 5 above the floor.
constexpr Vec3 kSightFromGhost{7.0f, 5.0f, 0.0f};
constexpr Vec3 kBodyHeight{0.0f, 5.0f, 0.0f};
} // namespace

GhostWalkGim::GhostWalkGim()
{
    position = {120.0f, 0.0f, 65.0f};
    speed = 17.0f;
    sphere.centerOffset = {0.0f, 5.0f, -40.0f};
    sphere.radius = 15.0f;
    sphere.center = position;
}

void GhostWalkGim::Update(float dt)
{
    animation->Advance(dt);
    if (walking) {
        const Vec3 start = position;
        position.x -= dt * speed;
        segment.topOffset = kSightFromGhost;
        // Without a player the sight line keeps its last end.
        if (const ObjBase* player = ObjManager::Get()->FirstOfTag(ObjTag::Player))
            segment.bottomOffset = (player->position - start) + kBodyHeight;
    }
    kit::SetModelPosition(model, position);
    OrientModel(model, facing, kPi);
    UpdateCollision();
}

void GhostWalkGim::Draw() { DrawModel(); }

void GhostWalkGim::OnHit(ObjBase& other)
{
    if (other.tag == ObjTag::Player) {
        const bool touching = kit::TestSphereSphere(sphere.center, sphere.radius,
                                                    other.sphere.center, other.sphere.radius);
        if (touching && animationIndex != Walk) {
            RequestAnimation(Walk);
            sounds->Play(GhostWalkSE, kPlayOnce);
            walking = true;
        }
        return;
    }
    if (other.tag != ObjTag::Stage) return;
    kit::SegmentHit wall;
    kit::QuerySegment(other.collisionModel, segment.top, segment.bottom, &wall);
    if (!wall.hit) return;
    visible = false;
    // A footstep sound that failed to load counts as ended.
    if (sounds->IsPlaying(GhostWalkSE) != 1) alive = false;
    UpdateCollision();
}
