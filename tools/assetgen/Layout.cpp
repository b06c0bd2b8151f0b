/*
 * Holds the floor plans of the bedroom, the house and the escape route, and places what stands or
 * hangs in them. The plan functions return a rectangle with its surfaces and openings; the others
 * add doors, pictures and furniture to mesh builders. No state links the two groups: the
 * placements are fixed numbers in the same coordinates as the rectangles, so moving a wall means
 * moving whatever stands against it too.
 */
#include "Layout.h"

#include <algorithm>

#include "Pieces.h"

namespace assetgen::layout {

namespace {

// Inner faces of walls stand one unit inside a room's rectangle.
constexpr float kT = world::kWallThickness;

bool Has(const std::vector<HouseRoom>& rooms, HouseRoom room) {
    return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

} // namespace

// The rectangle is west x, east x, south z, north z, here 100 by 65 units. The door is not among
// the openings: BedroomFixtures hangs a closed one on the unbroken east wall.
RoomSpec Bedroom() {
    return {-25, 75, -30, 35, Surface::WallGreenDamask, Surface::FloorWood,
            {Window(Side::West, -6, 10)}, {{40, 0}}};
}

void BedroomFixtures(MeshBuilder& visible) {
    // Fixtures go on the wall's inner face, the rectangle's edge moved inwards by kT: 75 - 1 = 74
    // here.
    AddClosedDoor(visible, Side::East, {75 - kT, 0, -2});
    AddWallPicture(visible, Side::North, {20, 21, 35 - kT}, 12, 8, Surface::Painting);
}

// The ending's camera stands at (50, 10, 10) and looks at (10, 10, -10): the desk with her
// photograph sits where that view ends, the window and wardrobe to its right.
void BedroomFurniture(MeshBuilder& visible, MeshBuilder* collision) {
    // A placement is x, z and a turn in degrees. Furniture along a wall uses 0 for the south wall,
    // 90 for west, 180 for north and -90 for east.
    pieces::Desk(visible, collision, {-13.5f, -25, 0});
    // Placed in room coordinates, not relative to the desk, so the two must be moved together.
    pieces::PhotoFrame(visible, {-17, -25.5f, 62}, 7.6f);
    pieces::Bookshelf(visible, collision, {8, -26.6f, 0});
    pieces::Wardrobe(visible, collision, {-20.2f, 25, 90});
    pieces::BedsideTable(visible, collision, {66.5f, 30.5f, 180});
    pieces::Cabinet(visible, collision, {71.2f, -20, -90});
    pieces::Armchair(visible, collision, {10, 25, 180});
    pieces::Rug(visible, {22, 4, 0}, 30, 20);
}

// Neighbouring rooms share an edge, and an opening in it is listed in both: D and E meet at x = 0,
// so D has a west doorway at 66 and E an east one at 66. Changing one side alone would leave them
// mismatched.
RoomSpec House(HouseRoom room) {
    switch (room) {
    case HouseRoom::A:
        return {-25, 22, -20, 20, Surface::WallRedStripe, Surface::FloorWood,
                {Doorway(Side::East, 0), Window(Side::West, -8, 8)}, {{-10, 0}}};
    case HouseRoom::B:
        return {22, 110, -20, 20, Surface::WallPlaster, Surface::FloorTiles,
                {Doorway(Side::West, 0), Doorway(Side::East, 0), Window(Side::South, 56, 76)},
                {{65, 0}}};
    // The north passage runs from 110 to 132, the room's full width, and matches D's south
    // passage, so C widens into D without a door frame's narrowing.
    case HouseRoom::C:
        return {110, 132, -12, 55, Surface::WallGreenDamask, Surface::FloorDarkWood,
                {Doorway(Side::West, 0), Passage(Side::North, 110, 132)}, {{121, 25}}};
    case HouseRoom::D:
        return {0, 132, 55, 80, Surface::WallOchreDamask, Surface::FloorWood,
                {Passage(Side::South, 110, 132), Doorway(Side::West, 66),
                 Window(Side::North, 54, 70), Window(Side::North, 92, 108)},
                {{40, 67}}};
    case HouseRoom::E:
        return {-80, 0, 22, 95, Surface::WallGreyStripe, Surface::FloorDarkWood,
                {Doorway(Side::East, 66), Window(Side::West, 40, 58), Window(Side::North, -60, -44)},
                {{-32, 75}}};
    }
    return {};
}

// Takes no room list, so it hangs the pictures of A, C, D and E in one call; B has none.
void HouseDressing(MeshBuilder& visible) {
    AddWallPicture(visible, Side::South, {-5, 20, -20 + kT}, 10, 7, Surface::Painting);
    AddWallPicture(visible, Side::East, {132 - kT, 19, 30}, 8, 11, Surface::Painting);
    AddWallPicture(visible, Side::South, {60, 20, 55 + kT}, 9, 6, Surface::Painting);
    AddWallPicture(visible, Side::South, {-50, 20, 22 + kT}, 12, 8, Surface::Painting);
}

// The path through the house stays clear: A and B along z = 0, up C near x = 121, along D
// near z = 66 and into E towards the man at (-55, 30).
void HouseFurniture(MeshBuilder& visible, MeshBuilder* collision,
                    const std::vector<HouseRoom>& rooms) {
    // `rooms` selects what is furnished, and an empty list adds nothing. Each kind of piece keeps
    // its own distance from the wall's edge: a bookshelf 3.4, so -25 + 3.4 = -21.6 here and 80 -
    // 3.4 = 76.6 in D; a cabinet 3.8.
    if (Has(rooms, HouseRoom::A)) {
        pieces::Sofa(visible, collision, {-5, 14.5f, 180});
        pieces::Bookshelf(visible, collision, {-21.6f, -14, 90});
        pieces::Cabinet(visible, collision, {5, -16.2f, 0});
        // Rugs and fallen books take no collision builder, so they add nothing to the collision
        // mesh.
        pieces::Rug(visible, {-3, 0, 0}, 20, 14);
    }
    if (Has(rooms, HouseRoom::B)) {
        pieces::Sideboard(visible, collision, {40, 16.2f, 180});
        pieces::Cabinet(visible, collision, {92, 16.2f, 180});
        pieces::Crates(visible, collision, {95, -15, 0});
        pieces::Clock(visible, collision, {30, -16.7f, 0});
        pieces::FallenBooks(visible, {50, -11, 0});
    }
    if (Has(rooms, HouseRoom::C)) pieces::Cabinet(visible, collision, {121, -8.2f, 0});
    if (Has(rooms, HouseRoom::D)) {
        pieces::Bookshelf(visible, collision, {20, 76.6f, 180});
        pieces::Clock(visible, collision, {40, 76.7f, 180});
        pieces::Sideboard(visible, collision, {100, 76.2f, 180});
        pieces::Cabinet(visible, collision, {30, 58.8f, 0});
    }
    if (Has(rooms, HouseRoom::E)) {
        pieces::Wardrobe(visible, collision, {-20, 90.2f, 180});
        pieces::Bookshelf(visible, collision, {-3.4f, 85, -90});
        pieces::Armchair(visible, collision, {-68, 80, 90});
        pieces::Desk(visible, collision, {-20, 27, 0});
        pieces::FallenBooks(visible, {-40, 72, 0});
        pieces::Rug(visible, {-38, 62, 15}, 22, 16);
    }
}

// The rooms form a row running east, joined by doorways at z = 0: S ends at x = 55, T at 187, H at
// 759 and G at 800.
RoomSpec Escape(EscapeRoom room) {
    switch (room) {
    case EscapeRoom::S:
        return {-25, 55, -60, 25, Surface::WallGreyStripe, Surface::FloorWood,
                {Doorway(Side::East, 0), Window(Side::West, -40, -24)}, {{23, 10}}};
    case EscapeRoom::T:
        return {55, 187, -40, 25, Surface::WallPlaster, Surface::FloorTiles,
                {Doorway(Side::West, 0), Doorway(Side::East, 0), Window(Side::South, 100, 120)},
                {{175, -30}}};
    case EscapeRoom::H: {
        RoomSpec hall{187, 759, -32, 32, Surface::WallOchreDamask, Surface::FloorDarkWood,
                      {Doorway(Side::West, 0), Doorway(Side::East, 0)}, {}};
        // Gives five windows, at 230, 340, 450, 560 and 670; the last ends at 686, well inside the
        // hall's east edge at 759.
        for (float x = 230; x < 720; x += 110) hall.openings.push_back(Window(Side::North, x, x + 16));
        return hall;
    }
    case EscapeRoom::G: {
        RoomSpec goal{759, 800, -25, 25, Surface::GoalWall, Surface::GoalFloor,
                      {Doorway(Side::West, 0)}, {}};
        // Overrides the spec's own ceiling and trim so that everything but the floor shares the
        // wall's surface.
        goal.ceiling = Surface::GoalWall;
        goal.trim = Surface::GoalWall;
        return goal;
    }
    }
    return {};
}

void EscapeDressing(MeshBuilder& visible, EscapeRoom room) {
    if (room == EscapeRoom::S) {
        AddWallPicture(visible, Side::North, {10, 20, 25 - kT}, 10, 7, Surface::Painting);
        // Escape lists no opening in this wall, nor in T's north wall, so the closed doors hang on
        // solid wall.
        AddClosedDoor(visible, Side::South, {15, 0, -60 + kT});
    }
    if (room == EscapeRoom::T) AddClosedDoor(visible, Side::North, {120, 0, 25 - kT});
    if (room == EscapeRoom::H) {
        // Pictures at 260, 370, 480, 590 and 700 keep the windows' spacing of 110 but sit 30
        // further east, so on the opposite wall they do not face the windows. A change to one
        // loop's step calls for the same in the other.
        for (float x = 260; x < 740; x += 110)
            AddWallPicture(visible, Side::South, {x, 19, -32 + kT}, 8, 11, Surface::Painting);
    }
}

} // namespace assetgen::layout
