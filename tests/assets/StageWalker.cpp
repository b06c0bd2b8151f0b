/*
 * Moves a player's body or a ghost through a set of placed objects and reports where it stops, how
 * close it gets and where the floor is absent. Walk and WalkInto advance a foot position by one
 * frame's step and pass it to Collide, which corrects it in place, so the next step starts from
 * the corrected spot. Chase leaves the body out and runs a Ghost against the Stage-tagged objects
 * alone. Walk divides by PlayerStep and Collide uses the body directly, so both need a world whose
 * game has started.
 */
#include "StageWalker.h"

#include <algorithm>
#include <cmath>

#include "Chara/Ghost.h"
#include "Map/Door.h"
#include "kit/Collision.h"

namespace assettest {

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// A door's swing lasts a second; a little more sees it to its end.
constexpr int kSwingFrames = 40;

float Flat(Vec3 v) { return std::hypot(v.x, v.z); }

} // namespace

CollisionWorld::CollisionWorld()
{
    if (game.Started()) body = std::make_unique<Player>();
}

// The objects go before the game that holds their handles.
CollisionWorld::~CollisionWorld()
{
    body.reset();
    objects.clear();
}

bool CollisionWorld::Add(ObjBase* object)
{
    objects.emplace_back(object);
    object->Update(kFrame);
    return body && object->collisionModel != -1;
}

bool CollisionWorld::AddDoor(Vec3 position, float facingX, bool open)
{
    if (!body) return false;
    auto* door = new Door(position, Vec3{facingX, 0.0f, 0.0f});
    if (open) door->Open();
    objects.emplace_back(door);
    // An open door gets 40 updates of 1/30 s, about 1.33 s; a shut one gets a single update, like
    // any object passed to Add.
    for (int i = 0; i < (open ? kSwingFrames : 1); ++i) door->Update(kFrame);
    return door->collisionModel != -1;
}

bool CollisionWorld::Collide(Vec3& feet)
{
    body->position = feet;
    body->UpdateCollision();
    bool floor = false;
    // Walls push first, so furniture then pushes a body that the walls have already corrected.
    // Objects with any other tag are skipped.
    for (ObjTag pass : {ObjTag::Stage, ObjTag::Furniture}) {
        for (const auto& object : objects) {
            if (object->tag != pass) continue;
            body->OnHit(*object);
            kit::SegmentHit hit;
            kit::QuerySegment(object->collisionModel, body->segment.top, body->segment.bottom,
                              &hit);
            // One object with floor under the segment is enough; later misses do not clear it.
            floor = hit.hit || floor;
        }
    }
    feet = body->position;
    return floor;
}

bool CollisionWorld::SegmentHits(Vec3 a, Vec3 b) const
{
    kit::SegmentHit hit;
    for (const auto& object : objects)
        if (kit::QuerySegment(object->collisionModel, a, b, &hit) == 0 && hit.hit) return true;
    return false;
}

float CollisionWorld::PlayerStep() const { return body ? body->speed * kFrame : 0.0f; }

std::vector<ObjBase*> CollisionWorld::Stages() const
{
    std::vector<ObjBase*> stages;
    for (const auto& object : objects)
        if (object->tag == ObjTag::Stage) stages.push_back(object.get());
    return stages;
}

WalkResult Walk(CollisionWorld& world, Vec3 start, const std::vector<Vec3>& waypoints)
{
    WalkResult result;
    Vec3 feet = start;
    const float step = world.PlayerStep();
    for (const Vec3& target : waypoints) {
        // Counted afresh for each waypoint: one that is 10 steps away gets 10 * 2 + 30 = 50 steps
        // before the walk counts as stuck.
        int budget = int(Flat(target - feet) / step * 2.0f) + 30;   // room for sliding along a wall
        while (true) {
            const Vec3 d{target.x - feet.x, 0.0f, target.z - feet.z};
            const float left = Flat(d);
            // Height is ignored here. Leaving the loop this early also keeps the division by left
            // below away from zero.
            if (left < 0.7f) break;
            if (budget-- == 0) {
                result.reached = false;
                result.end = feet;
                return result;
            }
            // The factor is at most 1 / left of the way per unit, capped at the whole way, so the
            // last step lands on the target instead of overshooting it.
            feet += d * (std::min(step, left) / left);
            // The old count is 0 only at the first floorless step, so firstFloorless is written
            // once while the count goes on.
            if (!world.Collide(feet) && result.stepsWithoutFloor++ == 0) result.firstFloorless = feet;
        }
    }
    result.end = feet;
    return result;
}

float Chase(CollisionWorld& world, Vec3 start, Vec3 target, float seconds)
{
    Ghost ghost;
    ghost.position = start;
    ghost.waitTimer = -1.0f;   // set off, and past the approach to the player's start
    ghost.approaching = false;
    ghost.moving = true;
    ghost.target = target;
    float closest = Length(ghost.position - target);
    // Ends early once the ghost has come within its stop distance.
    for (int frame = 0; frame < int(seconds / kFrame) && closest >= Ghost::kStopDistance; ++frame) {
        ghost.Update(kFrame);
        for (ObjBase* stage : world.Stages()) ghost.OnHit(*stage);
        closest = std::min(closest, Length(ghost.position - target));
    }
    return closest;
}

Vec3 WalkInto(CollisionWorld& world, Vec3 start, Vec3 direction, int steps)
{
    Vec3 feet = start;
    // Normalized, so only the heading of direction matters, not its length.
    const Vec3 along = Normalize(direction) * world.PlayerStep();
    for (int i = 0; i < steps; ++i) {
        feet += along;
        world.Collide(feet);
    }
    return feet;
}

} // namespace assettest
