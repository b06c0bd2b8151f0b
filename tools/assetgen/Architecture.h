// Rooms of the house: floor, ceiling, four walls with their openings, skirting boards,
// cornices, windows onto the night and ceiling roses. Each room builds its walls inside its
// own rectangle, so two neighbours together make a wall of twice the thickness centred on
// their shared edge, where the doors stand.
#pragma once
#include <vector>

#include "MeshBuilder.h"
#include "World.h"

namespace assetgen {

enum class Side { West, East, South, North };  // the walls at x0, x1, z0, z1

// A gap in one wall, from..to along the wall (z for west and east, x for south and north),
// from `sill` up to `top`. A gap with a sill is a window: glazed, solid to collision.
struct Opening {
    Side side;
    float from;
    float to;
    float sill = 0.0f;
    float top = world::kDoorwayTop;
};

Opening Doorway(Side side, float center);
Opening Passage(Side side, float from, float to);  // full height, no door
Opening Window(Side side, float from, float to);

struct RoomSpec {
    float x0, x1, z0, z1;
    Surface wall;
    Surface floor;
    std::vector<Opening> openings;
    std::vector<glm::vec2> lamps;  // x, z of the ceiling roses
    Surface ceiling = Surface::Ceiling;
    Surface trim = Surface::Skirting;  // skirting boards and cornices
};

// Adds the room's visible shell to `visible` and what stops a body to `collision` (walls,
// floor; either may be null).
void AddRoom(const RoomSpec& room, MeshBuilder* visible, MeshBuilder* collision);

// Things set against the inner face of a room's wall (`onWall` names the wall, `at` lies on
// its face): a framed picture centred on `center`, and a shut door that leads nowhere.
void AddWallPicture(MeshBuilder& visible, Side onWall, glm::vec3 center, float width,
                    float height, Surface picture);
void AddClosedDoor(MeshBuilder& mesh, Side onWall, glm::vec3 bottomCenter);

} // namespace assetgen
