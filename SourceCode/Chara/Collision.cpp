/*
 * Moves bodies through the stage and turns facings, in steps small enough to stay controlled.
 * MoveCollided cuts a long move into pieces and runs CollideWithStage between them, which uses
 * PushOutSphere against walls and then a segment query for the floor. FaceToward builds on
 * TurnToward and adds the test for having arrived.
 */
#include "Chara/Collision.h"

#include <algorithm>
#include <cmath>

#include "Object/ObjBase.h"
#include "Object/ObjManager.h"
#include "kit/Model.h"

namespace {

constexpr float kTurnStepDegrees = 5.0f;
constexpr float kFacingReachedDot = 0.99f;
constexpr float kLongestPiece = 1.5f;
// Bounds a frame's work: 1500 units, over a minute of walking in one frame.
constexpr int kMostPieces = 1000;

// Which side of `target` the vector lies on, in the horizontal plane.
float SideOf(Vec3 target, Vec3 v) { return target.x * v.z - target.z * v.x; }

} // namespace

Vec3 PushOutSphere(Vec3 center, float radius, const kit::SphereHits& hits)
{
    Vec3 c = center;
    for (const kit::Triangle& t : hits.triangles) {
        const Vec3 p0 = t.p[0], p1 = t.p[1], p2 = t.p[2];
        const Vec3 n = Normalize(Cross(p1 - p0, p2 - p0));
        // Each polygon sees the centre as the ones before it already moved it.
        if (!kit::TestSphereTriangle(c, radius, t)) continue;
        const float h = Dot(c - p0, n);
        const float s = Length(n * h);
        // Moves the centre along the normal until it is a radius from the polygon's plane: with
        // radius 3 and a centre 1 in front of it, the push is 2.
        c += n * (radius - s);
    }
    return c - center;
}

void MoveCollided(ObjBase& obj, Vec3 move, std::initializer_list<ObjTag> against)
{
    const float distance = Length(move);
    int pieces = 1;
    Vec3 piece = move;
    if (distance > kLongestPiece) {
        const float needed = std::ceil(distance / kLongestPiece);
        // A move of 4 needs 2.67 pieces, so it makes 3 of 1.33 each. The count is compared as a
        // float before the cast, so a huge distance cannot overflow the int. Past 1000 pieces the
        // length stays capped at 1.5 and the rest of the move is dropped.
        pieces = needed < kMostPieces ? static_cast<int>(needed) : kMostPieces;
        piece = move * (std::min(distance / pieces, kLongestPiece) / distance);
    }
    ObjManager& objects = *ObjManager::Get();
    for (int i = 0; i < pieces; ++i) {
        obj.position += piece;
        obj.UpdateCollision();
        if (i + 1 == pieces) break;
        for (ObjTag tag : against) {
            for (int n = 0; n < objects.CountOfTag(tag); ++n) {
                if (const ObjBase* other = objects.NthOfTag(tag, n))
                    CollideWithStage(obj, other->collisionModel);
            }
        }
    }
}

void CollideWithStage(ObjBase& obj, int model)
{
    kit::SphereHits hits;
    kit::QuerySphere(model, obj.sphere.center, obj.sphere.radius, &hits);
    if (!hits.triangles.empty()) {
        obj.position += PushOutSphere(obj.sphere.center, obj.sphere.radius, hits);
        obj.UpdateCollision();
    }
    kit::SegmentHit floor;
    // The floor is queried after the push out of the walls, and its hit point replaces the whole
    // position.
    kit::QuerySegment(model, obj.segment.top, obj.segment.bottom, &floor);
    if (floor.hit) {
        obj.position = floor.point;
        obj.UpdateCollision();
    }
}

Vec3 TurnToward(Vec3 v, Vec3 target, float degrees)
{
    float theta = degrees * kPi / 180.0f;
    // The sign picks the shorter way round. A target exactly opposite gives 0 and keeps the
    // positive angle, so the turn still starts.
    if (SideOf(target, v) < 0.0f) theta = -theta;
    return RotateY(v, theta);
}

FaceStep FaceToward(Vec3 facing, Vec3 wanted)
{
    // Both vectors must have unit length for the dot product to be the cosine; 0.99 is about 8
    // degrees. From 90 degrees away, 17 calls bring the facing to 5 degrees and the 18th returns
    // `wanted` as reached.
    if (Dot(facing, wanted) > kFacingReachedDot) return {wanted, true};
    const Vec3 turned = TurnToward(facing, wanted, kTurnStepDegrees);
    // A step that carries the facing past the wanted direction lands on it.
    if (SideOf(wanted, turned) * SideOf(wanted, facing) < 0.0f) return {wanted, true};
    return {turned, false};
}

void OrientModel(int model, Vec3 facing, float theta)
{
    kit::SetModelOrientation(model, RotateY(facing, theta), kit::Vec3{0.0f, 1.0f, 0.0f}, 0.0f);
}
