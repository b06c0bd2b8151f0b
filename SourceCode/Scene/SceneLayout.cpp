/*
 * Holds each stage as plain data and turns it into objects handed to an ObjManager. AddStage and
 * AddLamps are separate calls, so a scene can add objects of its own between them, as RoomScene
 * does with the bed. The order within a layout's lists is the order in which objects are added.
 */
#include "Scene/SceneLayout.h"

#include "Map/BlinkingLight.h"
#include "Map/Door.h"
#include "Map/Furniture.h"
#include "Map/LitLight.h"
#include "Map/Map.h"
#include "Map/NomalLight.h"
#include "Map/Table.h"
#include "Object/ObjManager.h"

namespace {

constexpr LightRole kLamp = LightRole::Lamp;
// Fills the distance of lamps that are not LitNearby; NewLamp does not read it for them.
constexpr float kNoSwitch = 0.0f;

// Makes the lamp for a place but does not register it; the caller must hand it to an ObjManager.
LightBase* NewLamp(const LampPlace& place)
{
    switch (place.kind) {
    case LampKind::Blinking: return new BlinkingLight(place.position);
    case LampKind::LitNearby: return new LitLight(place.position, place.switchOnDistance);
    // Steady leaves the switch for the return below it, which also gives any unlisted kind a
    // steady lamp.
    case LampKind::Steady: break;
    }
    return new NomalLight(place.position);
}

} // namespace

// The title: hall D and room E from near the hall's east end, the doorway between them open.
const SceneLayout kTitleLayout{
    .maps = {Map::kTitle},
    .furniture = -1,
    .doors = {{{0.0f, 0.0f, 66.0f}, -1.0f, true}},
    .tables = false,
    .lamps = {{LampKind::Blinking, {-35.0f, 33.0f, 70.0f}, kLamp, kNoSwitch},
              {LampKind::Steady, {65.0f, 33.0f, 65.0f}, kLamp, kNoSwitch}},
};

const SceneLayout kRoomLayout{
    .maps = {Map::kRoom},
    .furniture = Furniture::kRoom,
    .doors = {},
    .tables = false,
    .lamps = {{LampKind::Steady, {40.0f, 33.0f, 0.0f}, kLamp, kNoSwitch}},
};

// Rooms A to E; the lamps of B and C come on as the player nears them.
const SceneLayout kHouseLayout{
    .maps = {Map::kHouse},
    .furniture = Furniture::kHouse,
    .doors = {{{22.0f, 0.0f, 0.0f}, 1.0f, false},
              {{110.0f, 0.0f, 0.0f}, -1.0f, false},
              {{0.0f, 0.0f, 66.0f}, -1.0f, false}},
    .tables = false,
    .lamps = {{LampKind::Steady, {-10.0f, 33.0f, 0.0f}, kLamp, kNoSwitch},
              {LampKind::LitNearby, {65.0f, 33.0f, 0.0f}, kLamp, 50.0f},
              {LampKind::LitNearby, {121.0f, 33.0f, 25.0f}, kLamp, 40.0f},
              {LampKind::Steady, {40.0f, 33.0f, 67.0f}, kLamp, kNoSwitch},
              {LampKind::Steady, {-32.0f, 33.0f, 75.0f}, kLamp, kNoSwitch}},
};

// The straight run S, T, hall H, goal room G; the start room's door stands open.
const SceneLayout kEscapeLayout{
    .maps = {Map::kEscape, Map::kEscapeHall, Map::kGoalRoom},
    .furniture = -1,
    .doors = {{{55.0f, 0.0f, 0.0f}, -1.0f, true},
              {{187.0f, 0.0f, 0.0f}, 1.0f, false},
              {{759.0f, 0.0f, 0.0f}, 1.0f, false}},
    .tables = true,
    .lamps = {{LampKind::Blinking, {23.0f, 33.0f, 10.0f}, LightRole::PutOutByGhost, kNoSwitch},
              {LampKind::Steady, {175.0f, 33.0f, -30.0f}, kLamp, kNoSwitch}},
};

// The returned list follows the layout's door order, so for kHouseLayout entry 0 is the door at x
// = 22 and entry 2 the one at z = 66. A layout without doors gives an empty list, so taking
// front() needs one with a door, as kTitleLayout has. The pointers are good only until the objects
// are cleared.
std::vector<Door*> AddStage(const SceneLayout& layout, ObjManager& objects)
{
    for (int variant : layout.maps) objects.Add(new Map(variant));
    if (layout.furniture != -1) objects.Add(new Furniture(layout.furniture));
    std::vector<Door*> doors;
    for (const DoorPlace& place : layout.doors) {
        Door* door = new Door(place.position, Vec3{place.facingX, 0.0f, 0.0f});
        objects.Add(door);
        // In kEscapeLayout this opens the door at x = 55 and leaves those at 187 and 759 as they
        // were built.
        if (place.openAtStart) door->Open();
        doors.push_back(door);
    }
    if (layout.tables)
        for (int i = 0; i < Table::kCount; ++i) objects.Add(new Table(i));
    return doors;
}

void AddLamps(const SceneLayout& layout, ObjManager& objects)
{
    for (const LampPlace& place : layout.lamps) {
        LightBase* lamp = NewLamp(place);
        // The role is set before the lamp is added, so the manager receives it complete.
        lamp->role = place.role;
        objects.Add(lamp);
    }
}
