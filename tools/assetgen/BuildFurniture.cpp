// Furniture sets of the bedroom and the house with their collision boxes, and the models with
// behaviour of their own: the door and its two swings, the chair with its idle sway and its
// fall, the bed, the escape hall's table and its collision box, and the ceiling bulb.
#include <algorithm>
#include <iterator>

#include "Generators.h"
#include "Layout.h"
#include "Pieces.h"

namespace assetgen {

namespace {

using layout::HouseRoom;
using world::kMapScale;
using world::kPropScale;

std::string PathOf(const std::string& root, const char* file) {
    return root + "/Assets/Map/" + file;
}

float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

bool BuildFurnitureSets(const std::string& root) {
    MeshBuilder room, roomCollision, house, houseCollision;
    layout::BedroomFurniture(room, &roomCollision);
    layout::HouseFurniture(house, &houseCollision,
                           {HouseRoom::A, HouseRoom::B, HouseRoom::C, HouseRoom::D, HouseRoom::E});
    bool ok = WriteMeshModel(PathOf(root, "Furniture/RoomFur.mv1"), "Furniture", room, kMapScale);
    ok = WriteMeshModel(PathOf(root, "Furniture/RoomFurCol.mv1"), "Furniture", roomCollision,
                        kMapScale) && ok;
    ok = WriteMeshModel(PathOf(root, "Furniture/StageFur.mv1"), "Furniture", house, kMapScale) && ok;
    ok = WriteMeshModel(PathOf(root, "Furniture/StageFurCol.mv1"), "Furniture", houseCollision,
                        kMapScale) && ok;
    return ok;
}

// --- The door ------------------------------------------------------------------------------
// Origin in the middle of the doorway's floor; the leaf spans local z, hinged at -z, and
// swings towards local -x.

int AddDoorNodes(GltfBuilder& gltf) {
    using namespace world;
    MaterialSet materials(gltf);
    const int door = gltf.AddNode("Door");

    MeshBuilder frame;
    for (float side : {-1.0f, 1.0f})
        frame.AddBox(Surface::FrameWood, {-kFrameDepth, 0, side * kFrameInner},
                     {kFrameDepth, kDoorwayTop, side * kDoorwayHalf}, 8.0f);
    frame.AddBox(Surface::FrameWood, {-kFrameDepth, kLeafTop + 0.5f, -kDoorwayHalf},
                 {kFrameDepth, kDoorwayTop, kDoorwayHalf}, 8.0f);
    frame.Emit(gltf, materials, gltf.AddNode("Frame", door), kMapScale);

    const float width = 2.0f * kLeafHalf;
    MeshBuilder leaf;
    leaf.AddBox(Surface::DoorWood, {-0.45f, 0.3f, 0}, {0.45f, kLeafTop, width}, 12.0f);
    for (float face : {-1.0f, 1.0f})  // raised panels on both faces
        for (float y0 : {3.0f, 17.0f})
            leaf.AddBox(Surface::DoorWood, {face * 0.45f, y0, 2.5f},
                        {face * 0.75f, y0 + 11.0f, width - 2.5f}, 12.0f);
    const int leafNode =
        gltf.AddNode("Leaf", door, Translation(glm::vec3(0, 0, -kLeafHalf) / kMapScale));
    leaf.Emit(gltf, materials, leafNode, kMapScale);

    // A lever on each face, on a plate through the leaf.
    MeshBuilder handle;
    handle.AddBox(Surface::Brass, {-0.6f, -1.5f, -0.4f}, {0.6f, 1.5f, 0.4f}, 2.0f);
    for (float face : {-1.0f, 1.0f}) {
        handle.AddBox(Surface::Brass, {face * 0.6f, 0.6f, -0.25f}, {face * 1.3f, 1.0f, 0.25f}, 2.0f);
        handle.AddBox(Surface::Brass, {face * 1.3f, 0.6f, -2.0f}, {face * 1.7f, 1.0f, 0.25f}, 2.0f);
    }
    const int handleNode =
        gltf.AddNode("Handle", leafNode, Translation(glm::vec3(0, 14, width - 1.5f) / kMapScale));
    handle.Emit(gltf, materials, handleNode, kMapScale);
    return leafNode;
}

// One second from `fromDegrees` to `toDegrees` about the hinge, easing in and out.
AnimChannel Swing(int leaf, float fromDegrees, float toDegrees) {
    std::vector<float> times;
    std::vector<glm::quat> keys;
    for (int i = 0; i <= 10; ++i) {
        const float t = float(i) / 10.0f;
        const float degrees = glm::mix(fromDegrees, toDegrees, Ease(t));
        times.push_back(t);
        keys.push_back(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
    }
    return RotationChannel(leaf, times, keys);
}

bool BuildDoors(const std::string& root) {
    constexpr float kOpen = -90.0f;
    GltfBuilder door, open, close;
    AddDoorNodes(door);
    open.AddAnimation("DoorOpen", {Swing(AddDoorNodes(open), 0.0f, kOpen)});
    close.AddAnimation("DoorClose", {Swing(AddDoorNodes(close), kOpen, 0.0f)});
    bool ok = door.WriteGlb(PathOf(root, "Door/Door.mv1"));
    ok = open.WriteGlb(PathOf(root, "Door/DoorOpen.mv1")) && ok;
    ok = close.WriteGlb(PathOf(root, "Door/DoorClose.mv1")) && ok;
    return ok;
}

// --- The chair -------------------------------------------------------------------------------

int AddChairNodes(GltfBuilder& gltf) {
    MaterialSet materials(gltf);
    MeshBuilder chair;
    pieces::Chair(chair);
    const int node = gltf.AddNode("Chair");
    chair.Emit(gltf, materials, node, kPropScale);
    return node;
}

// Creaks where it stands: a slow lean of under a degree each way, two seconds a cycle.
AnimChannel ChairSway(int chair) {
    const std::vector<float> times = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    std::vector<glm::quat> keys;
    for (float lean : {0.0f, 0.8f, 0.0f, -0.6f, 0.0f})
        keys.push_back(glm::angleAxis(glm::radians(lean), glm::normalize(glm::vec3(0.3f, 0, 1))));
    return RotationChannel(chair, times, keys);
}

// Shoved aside and turning, then over onto its side about the foot of its +x legs.
std::vector<AnimChannel> ChairFall(int chair) {
    struct Key {
        float time, slide, yaw, tip;
    };
    const Key keys[] = {{0.0f, 0, 0, 0},    {0.4f, 3.5f, 18, 4},  {0.55f, 4.2f, 22, 12},
                        {0.8f, 4.6f, 24, 40}, {1.0f, 4.8f, 25, 90}, {1.15f, 4.8f, 25, 80},
                        {1.3f, 4.8f, 25, 90}, {1.5f, 4.8f, 25, 90}};
    const glm::vec3 pivot(2.5f, 0, 0);
    std::vector<float> times;
    std::vector<glm::vec3> moves;
    std::vector<glm::quat> turns;
    for (int frame = 0; frame <= 30; ++frame) {
        const float time = float(frame) * 0.05f;
        size_t k = 0;
        while (k + 2 < std::size(keys) && keys[k + 1].time <= time) ++k;
        const Key& a = keys[k];
        const Key& b = keys[k + 1];
        const float f = std::clamp((time - a.time) / (b.time - a.time), 0.0f, 1.0f);
        const float tip = glm::mix(a.tip, b.tip, f * f);  // falling speeds up
        const glm::quat yaw = glm::angleAxis(glm::radians(glm::mix(a.yaw, b.yaw, f)), glm::vec3(0, 1, 0));
        const glm::quat over = glm::angleAxis(glm::radians(-tip), glm::vec3(0, 0, 1));
        const glm::vec3 slide(glm::mix(a.slide, b.slide, f), 0, glm::mix(a.slide, b.slide, f) * 0.3f);
        times.push_back(time);
        moves.push_back((slide + yaw * (pivot - over * pivot)) / kPropScale);
        turns.push_back(yaw * over);
    }
    return {TranslationChannel(chair, times, moves), RotationChannel(chair, times, turns)};
}

bool BuildChairs(const std::string& root) {
    GltfBuilder chair, move;
    chair.AddAnimation("ChairIdle", {ChairSway(AddChairNodes(chair))});
    move.AddAnimation("ChairMove", ChairFall(AddChairNodes(move)));
    return chair.WriteGlb(PathOf(root, "Chair/Chair.mv1")) &&
           move.WriteGlb(PathOf(root, "Chair/ChairMove.mv1"));
}

// --- Bed, table, bulb -----------------------------------------------------------------------

bool BuildBed(const std::string& root) {
    MeshBuilder bed;
    pieces::Bed(bed);
    return WriteMeshModel(PathOf(root, "Bed/Bed.mv1"), "Bed", bed, kPropScale);
}

// The drawn table, and the box the player bumps into: it covers the table from the floor to
// above head height.
bool BuildTables(const std::string& root) {
    MeshBuilder table, box;
    pieces::Table(table);
    box.AddBox(Surface::Collision, {-6, 0, -3.5f}, {6, 9, 3.5f}, 10.0f);
    return WriteMeshModel(PathOf(root, "Table/Table.mv1"), "Table", table, kPropScale) &&
           WriteMeshModel(PathOf(root, "Table/ColTable.mv1"), "ColTable", box, kPropScale);
}

// A bare bulb under a tin shade, on its cord up to the ceiling rose. The glass is material 0,
// which the lights recolour.
bool BuildBulb(const std::string& root) {
    const float cord = world::kCeiling - world::kLampHeight;
    MeshBuilder bulb;
    bulb.AddSphere(Surface::BulbGlass, {0, 0, 0}, 0.9f, 16, 4.0f);
    bulb.AddCylinder(Surface::BulbGlass, {0, 0.5f, 0}, 0.5f, 0.4f, 0.4f, 12, 4.0f);
    bulb.AddCylinder(Surface::Brass, {0, 0.8f, 0}, 0.45f, 0.45f, 0.8f, 12, 4.0f);
    bulb.AddCylinder(Surface::LampShade, {0, 0.3f, 0}, 2.6f, 0.7f, 1.6f, 20, 6.0f, false);
    bulb.AddCylinder(Surface::Iron, {0, 1.6f, 0}, 0.08f, 0.08f, cord - 1.6f, 6, 4.0f);
    return WriteMeshModel(PathOf(root, "Light/Light.mv1"), "Light", bulb, kPropScale,
                          {Surface::BulbGlass});
}

} // namespace

bool BuildFurniture(const std::string& root) {
    bool ok = BuildFurnitureSets(root);
    ok = BuildDoors(root) && ok;
    ok = BuildChairs(root) && ok;
    ok = BuildBed(root) && ok;
    ok = BuildTables(root) && ok;
    ok = BuildBulb(root) && ok;
    return ok;
}

} // namespace assetgen
