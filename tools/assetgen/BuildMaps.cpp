// The architecture of every stage: the bedroom, the dream house, the title view, the escape
// run and the goal room, each a visible model and, where the game asks for one, a collision
// model that is closed everywhere but the doorways.
#include "Generators.h"
#include "Layout.h"

namespace assetgen {

namespace {

using layout::EscapeRoom;
using layout::HouseRoom;

bool Write(const std::string& root, const char* file, const MeshBuilder& mesh,
           std::initializer_list<Surface> first = {}) {
    return WriteMeshModel(root + "/Assets/Map/" + file, "Map", mesh, world::kMapScale, first);
}

// The bedroom stops the player with its own visible geometry.
bool BuildRoom(const std::string& root) {
    MeshBuilder room;
    AddRoom(layout::Bedroom(), &room, nullptr);
    layout::BedroomFixtures(room);
    return Write(root, "Room/Room.mv1", room);
}

bool BuildHouse(const std::string& root) {
    MeshBuilder visible, collision;
    for (HouseRoom room : {HouseRoom::A, HouseRoom::B, HouseRoom::C, HouseRoom::D, HouseRoom::E})
        AddRoom(layout::House(room), &visible, &collision);
    layout::HouseDressing(visible);
    return Write(root, "Stage/Stage.mv1", visible) && Write(root, "Stage/StageCol.mv1", collision);
}

// Hall D and room E as the title camera at (70, 6, 75) sees them, furnished, with roses for
// the blinking lamp beyond the door and the steady one near the camera. The passage to C is
// out of view and walled up.
bool BuildTitle(const std::string& root) {
    MeshBuilder visible;
    RoomSpec hall = layout::House(HouseRoom::D);
    hall.openings.erase(hall.openings.begin());
    hall.lamps = {{65, 65}};
    RoomSpec manRoom = layout::House(HouseRoom::E);
    manRoom.lamps = {{-35, 70}};
    AddRoom(hall, &visible, nullptr);
    AddRoom(manRoom, &visible, nullptr);
    layout::HouseDressing(visible);
    layout::HouseFurniture(visible, nullptr, {HouseRoom::D, HouseRoom::E});
    return Write(root, "Stage/Title.mv1", visible);
}

bool BuildEscape(const std::string& root) {
    MeshBuilder start, hall, collision;
    for (EscapeRoom room : {EscapeRoom::S, EscapeRoom::T}) {
        AddRoom(layout::Escape(room), &start, &collision);
        layout::EscapeDressing(start, room);
    }
    AddRoom(layout::Escape(EscapeRoom::H), &hall, &collision);
    layout::EscapeDressing(hall, EscapeRoom::H);
    return Write(root, "Stage/Escape.mv1", start) && Write(root, "Stage/EscapeMain.mv1", hall) &&
           Write(root, "Stage/EscapeCol.mv1", collision);
}

// Visible and collision at once; its pale walls are material 0, which the game lights white.
bool BuildGoalRoom(const std::string& root) {
    MeshBuilder goal;
    AddRoom(layout::Escape(EscapeRoom::G), &goal, nullptr);
    return Write(root, "Stage/GoalRoom.mv1", goal, {Surface::GoalWall});
}

} // namespace

bool BuildMaps(const std::string& root) {
    bool ok = BuildRoom(root);
    ok = BuildHouse(root) && ok;
    ok = BuildTitle(root) && ok;
    ok = BuildEscape(root) && ok;
    ok = BuildGoalRoom(root) && ok;
    return ok;
}

} // namespace assetgen
