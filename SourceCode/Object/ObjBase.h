// Every thing in the world or on the screen: common state and the operations the
// ObjManager calls each frame.
#pragma once
#include "Object/ObjTag.h"
#include "Object/Vec3.h"

// A vertical segment cast into stages to find the floor.
struct CollisionSegment {
    Vec3 topOffset;
    Vec3 bottomOffset;
    Vec3 top;       // world points, recomputed by UpdateCollision
    Vec3 bottom;
};

struct CollisionSphere {
    Vec3 centerOffset;
    Vec3 center;    // world centre, recomputed by UpdateCollision
    float radius = 0.0f;
};

class ObjBase {
public:
    explicit ObjBase(ObjTag tag);
    // Releases nothing: the models in these fields are the AssetCache's duplicates, released
    // with the cache; a subclass that makes handles of its own releases them.
    virtual ~ObjBase() = default;

    ObjBase(const ObjBase&) = delete;
    ObjBase& operator=(const ObjBase&) = delete;

    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    // One of the collision pairs dispatched by ObjManager::CollideAll; ignored by default.
    virtual void OnHit(ObjBase& other);

    // The standard Draw: the visible model with the current camera, lights and target.
    void DrawModel();
    // Recomputes the segment and sphere world points, and moves and rebuilds the collision
    // model; call after every change of `position`.
    void UpdateCollision();

    ObjTag tag;
    int model = -1;
    Vec3 position{0.0f, 0.0f, 0.0f};
    Vec3 facing{1.0f, 0.0f, 0.0f};
    Vec3 scale{0.1f, 0.1f, 0.1f};
    float speed = 20.0f;
    bool visible = true;
    bool alive = true;
    CollisionSegment segment;
    CollisionSphere sphere;
    int collisionModel = -1;
};
