// The built stages against the player's body: every critical path walks through with the
// doors open and a floor under every step; walls, furniture, tables and shut doors stop it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Chara/Ghost.h"
#include "Map/Bed.h"
#include "Map/Furniture.h"
#include "Map/Map.h"
#include "Map/Table.h"
#include "Scene/SceneLayout.h"
#include "StageWalker.h"

namespace {

using assettest::CollisionWorld;

std::string Show(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

using Build = std::function<bool(CollisionWorld&)>;

// The stages as their scenes build them, from the scenes' own layouts; every door open or
// every door shut.
bool Stage(CollisionWorld& world, const SceneLayout& layout, bool doorsOpen) {
    bool ok = true;
    for (int variant : layout.maps) {
        auto* map = new Map(variant);
        // The escape hall is only seen: the escape's collision model holds all of the run.
        const bool seenOnly = map->collisionPaths[variant].empty();
        ok = (world.Add(map) || seenOnly) && ok;
    }
    if (layout.furniture != -1) ok = world.Add(new Furniture(layout.furniture)) && ok;
    for (const DoorPlace& door : layout.doors)
        ok = world.AddDoor(door.position, door.facingX, doorsOpen) && ok;
    if (layout.tables)
        for (int i = 0; i < Table::kCount; ++i) ok = world.Add(new Table(i)) && ok;
    return ok;
}

bool Bedroom(CollisionWorld& world, bool withBed) {
    return Stage(world, kRoomLayout, true) && (!withBed || world.Add(new Bed()));
}

bool House(CollisionWorld& world, bool doorsOpen) { return Stage(world, kHouseLayout, doorsOpen); }

bool EscapeRun(CollisionWorld& world) { return Stage(world, kEscapeLayout, true); }

struct Route {
    const char* name;
    Build build;
    Vec3 start;
    std::vector<Vec3> waypoints;
};

TEST(StageWalk, EveryCriticalPathIsWalkableWithAFloorAtEveryStep) {
    const Route routes[] = {
        // To where the bed's prompt (20 above the bed) is in reach.
        {"room to the bed", [](CollisionWorld& w) { return Bedroom(w, true); }, {0, 0, 0}, {{42, 0, 14}}},
        // Once the prompt is used the bed stops blocking and draws the player to (60, 0, 20).
        {"into the bed", [](CollisionWorld& w) { return Bedroom(w, false); }, {42, 0, 14}, {{60, 0, 20}}},
        {"house to the man", [](CollisionWorld& w) { return House(w, true); }, {0, 0, 0},
         {{22, 0, 0}, {110, 0, 0}, {121, 0, 0}, {121, 0, 66}, {0, 0, 66}, {-22, 0, 66}, {-45, 0, 36}}},
        // Weaving between the nineteen tables of the hall.
        {"escape to the goal", EscapeRun, {0, 0, 0},
         {{55, 0, 0}, {187, 0, 0}, {206, 0, -3}, {226, 0, -3}, {236, 0, 3}, {375, 0, 3},
          {385, 0, 0}, {495, 0, 0},
          {510, 0, 11}, {530, 0, 11}, {545, 0, 1}, {625, 0, 3}, {640, 0, -5}, {660, 0, -5},
          {759, 0, 0}, {775, 0, 0}}},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        CollisionWorld world;
        ASSERT_TRUE(route.build(world)) << "a model failed to load";
        const assettest::WalkResult walk = assettest::Walk(world, route.start, route.waypoints);
        EXPECT_TRUE(walk.reached) << "stuck at " << Show(walk.end);
        EXPECT_EQ(walk.stepsWithoutFloor, 0) << "no floor first at " << Show(walk.firstFloorless);
        EXPECT_NEAR(walk.end.y, 0.0f, 0.01f);
    }
}

TEST(StageWalk, RoomWalkEndsWithinReachOfTheBedPrompt) {
    CollisionWorld world;
    ASSERT_TRUE(Bedroom(world, true));
    const assettest::WalkResult walk = assettest::Walk(world, {0, 0, 0}, {{42, 0, 14}});
    EXPECT_LT(Length(walk.end - Vec3{55, 20, 20}), 30.0f);
}

struct Barrier {
    const char* name;
    Build build;
    Vec3 start;
    Vec3 direction;
    int axis;     // the coordinate the barrier bounds
    float bound;  // the body's feet never pass it
};

TEST(StageWalk, WallsFurnitureTablesAndShutDoorsStopTheBody) {
    const Build room = [](CollisionWorld& w) { return Bedroom(w, true); };
    const Build house = [](CollisionWorld& w) { return House(w, true); };
    const Build shutHouse = [](CollisionWorld& w) { return House(w, false); };
    // Bounds: the wall's inner face (or the object's side) less the body's radius of 3.
    const Barrier barriers[] = {
        {"room south wall", room, {20, 0, 0}, {0, 0, -1}, 2, -26.0f},
        {"room west wall under the window", room, {0, 0, 7}, {-1, 0, 0}, 0, -21.0f},
        {"room door that leads nowhere", room, {30, 0, 0}, {1, 0, 0}, 0, 71.0f},
        {"room bed", room, {40, 0, 20}, {1, 0, 0}, 0, 45.0f},
        {"room desk", room, {-13, 0, -10}, {0, 0, -1}, 2, -18.0f},
        {"house west wall of A", house, {0, 0, 0}, {-1, 0, 0}, 0, -21.0f},
        {"house wall between A and E", house, {15, 0, 0}, {0, 0, 1}, 2, 16.0f},
        {"house sofa", house, {-5, 0, 0}, {0, 0, 1}, 2, 7.0f},
        {"house west wall of C", house, {121, 0, 30}, {-1, 0, 0}, 0, 114.0f},
        {"house north wall of D", house, {80, 0, 66}, {0, 0, 1}, 2, 76.0f},
        {"house shut door", shutHouse, {10, 0, 0}, {1, 0, 0}, 0, 18.6f},
        {"escape west wall of S", EscapeRun, {0, 0, 0}, {-1, 0, 0}, 0, -21.0f},
        {"escape south wall of H", EscapeRun, {300, 0, 0}, {0, 0, -1}, 2, -28.0f},
        {"escape far wall of the goal room", EscapeRun, {775, 0, 0}, {1, 0, 0}, 0, 796.0f},
        {"escape table across the way", EscapeRun, {320, 0, -8}, {1, 0, 0}, 0, 333.6f},
        {"escape table ahead", EscapeRun, {400, 0, 0}, {0, 0, 1}, 2, 3.6f},
    };
    for (const Barrier& barrier : barriers) {
        SCOPED_TRACE(barrier.name);
        CollisionWorld world;
        ASSERT_TRUE(barrier.build(world));
        const Vec3 end = assettest::WalkInto(world, barrier.start, barrier.direction, 120);
        const float along = barrier.axis == 0 ? end.x : end.z;
        const float heading = barrier.axis == 0 ? barrier.direction.x : barrier.direction.z;
        if (heading > 0)
            EXPECT_LE(along, barrier.bound + 0.05f) << "ended at " << Show(end);
        else
            EXPECT_GE(along, barrier.bound - 0.05f) << "ended at " << Show(end);
        EXPECT_NEAR(end.y, 0.0f, 0.01f) << "pushed off the floor at " << Show(end);
    }
}

// The ghost slides along walls towards the player and passes through furniture: from any
// corner of the first two rooms it reaches a player waiting on the run's line of doorways.
// (A player standing well off that line behind a wall holds it at the wall, as any wall
// would; what must not exist is a corner that holds it.)
TEST(StageWalk, EscapeRunHasNoPocketThatHoldsTheGhost) {
    CollisionWorld run;
    ASSERT_TRUE(EscapeRun(run));
    const Vec3 starts[] = {{0, 0, -45}, {-20, 0, -55}, {50, 0, -55}, {50, 0, 20},
                           {-20, 0, 20}, {60, 0, -35}, {180, 0, -35}, {180, 0, 20}};
    const Vec3 players[] = {{100, 0, 0}, {400, 0, 3}, {700, 0, -5}, {785, 0, 0}};
    for (const Vec3& start : starts) {
        for (const Vec3& player : players) {
            SCOPED_TRACE(Show(start) + " after " + Show(player));
            EXPECT_LT(assettest::Chase(run, start, player, 240.0f), Ghost::kStopDistance);
        }
    }
}

} // namespace
