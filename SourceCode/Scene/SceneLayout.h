// Where each scene's fixed world stands: its maps, furniture, doors (with their facing) and
// lamps (with their roles), as data. A scene builds its stage from its layout, and the
// stage-walk tests build the same stages from the same layouts.
#pragma once
#include <vector>

#include "Map/LightBase.h"
#include "Object/Vec3.h"

class Door;
class ObjManager;

struct DoorPlace {
    Vec3 position;
    float facingX;          // the door's facing is (facingX, 0, 0)
    bool openAtStart;
};

enum class LampKind { Steady, Blinking, LitNearby };

struct LampPlace {
    LampKind kind;
    Vec3 position;
    LightRole role;
    float switchOnDistance;   // LitNearby only
};

struct SceneLayout {
    std::vector<int> maps;      // Map variants, in the order they are added
    int furniture;              // a Furniture variant, -1 for none
    std::vector<DoorPlace> doors;
    bool tables;                // the escape hall's tables
    std::vector<LampPlace> lamps;
};

extern const SceneLayout kTitleLayout;
extern const SceneLayout kRoomLayout;
extern const SceneLayout kHouseLayout;
extern const SceneLayout kEscapeLayout;

// Adds the layout's maps, furniture, doors and tables, in that order, opening the doors that
// start open. Returns the doors (owned by `objects`).
std::vector<Door*> AddStage(const SceneLayout& layout, ObjManager& objects);
// Adds the layout's lamps in their order.
void AddLamps(const SceneLayout& layout, ObjManager& objects);
