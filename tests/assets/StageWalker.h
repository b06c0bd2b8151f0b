// The player's body walked through the built stages by the game's own code: the stages are
// the game's Map, Furniture, Bed, Table and Door objects, placed and scaled by their own
// constructors, and every step is the player's own collision against them (push-out along
// each touched polygon, then the floor probe), in the order of the game's collision pass.
#pragma once
#include <memory>
#include <vector>

#include "Chara/Player.h"
#include "Object/ObjBase.h"
#include "support/GameHarness.h"

namespace assettest {

// The objects of one stage with a player's body among them, in a running game whose world is
// otherwise empty. Nothing else moves: the objects are updated only to stand where they stand.
class CollisionWorld {
public:
    CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;
    ~CollisionWorld();

    // Takes ownership and updates the object once, so that its collision stands where it does.
    // False when the game did not start or the object has no collision model.
    bool Add(ObjBase* object);
    // A door at the end of its opening swing, or shut.
    bool AddDoor(Vec3 position, float facingX, bool open);

    // One frame of the player's contacts for feet at `feet`; true when a floor is under them.
    bool Collide(Vec3& feet);
    bool SegmentHits(Vec3 a, Vec3 b) const;

    // Units per frame of the player's walk at 30 frames a second.
    float PlayerStep() const;
    // Only the stage objects: the ghost slides along walls and passes through furniture.
    std::vector<ObjBase*> Stages() const;

private:
    GameHarness game{HarnessOptions::EmptyWorld()};
    std::vector<std::unique_ptr<ObjBase>> objects;
    std::unique_ptr<Player> body;
};

struct WalkResult {
    bool reached = true;         // every waypoint reached
    Vec3 end{};                  // where the walk ended (stuck there when not reached)
    int stepsWithoutFloor = 0;
    Vec3 firstFloorless{};
};

// Walks at the player's speed in 1/30 s steps from `start` through the waypoints.
WalkResult Walk(CollisionWorld& world, Vec3 start, const std::vector<Vec3>& waypoints);
// The game's chasing ghost, released at `start` towards a player standing at `target`, moving
// and colliding as it does. Returns how close it came within `seconds`.
float Chase(CollisionWorld& world, Vec3 start, Vec3 target, float seconds);
// Keeps walking in one direction for `steps` frames; returns where the body ends up.
Vec3 WalkInto(CollisionWorld& world, Vec3 start, Vec3 direction, int steps);

} // namespace assettest
