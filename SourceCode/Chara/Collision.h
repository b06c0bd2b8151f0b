// The small geometric procedures the moving characters share: pushing a sphere out of a
// stage's polygons, standing on the floor, turning a facing a fixed step per frame, and
// orienting a model along its facing.
#pragma once
#include <initializer_list>

#include "Object/ObjTag.h"
#include "Object/Vec3.h"
#include "kit/Collision.h"

class ObjBase;

// The displacement that moves a sphere at `center` out of the polygons of `hits`, each polygon
// pushing along its own +normal (the side its vertex order gives).
Vec3 PushOutSphere(Vec3 center, float radius, const kit::SphereHits& hits);

// Moves `obj` by `move` in pieces of at most 1.5 units, half the smallest body's radius, so
// that a slow frame (a software renderer draws a few a second) walks the full distance yet
// carries nothing through a wall. Every piece but the last is collided at once with the
// collision models of the objects tagged `against`; the frame's collision pass takes the last.
void MoveCollided(ObjBase& obj, Vec3 move, std::initializer_list<ObjTag> against);

// Moves `obj` out of the collision model `model` and stands it on the floor under it.
void CollideWithStage(ObjBase& obj, int model);

// `v` turned about the vertical axis by `degrees` towards `target`.
Vec3 TurnToward(Vec3 v, Vec3 target, float degrees);

struct FaceStep {
    Vec3 facing;
    bool reached;
};
// One 5-degree turning step of `facing` towards `wanted`, whatever the frame time.
FaceStep FaceToward(Vec3 facing, Vec3 wanted);

// Points the model's local Z axis along `facing` turned about the vertical by `theta`, with
// its Y axis up.
void OrientModel(int model, Vec3 facing, float theta);
