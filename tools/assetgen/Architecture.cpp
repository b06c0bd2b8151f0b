/*
 * Turns a room's rectangle and openings into boxes and panels, appended to a visible mesh, a
 * collision mesh or both. Each side of the room gets a local frame (length, height, depth), so one
 * set of helpers serves all four walls. A wall is laid by walking its sorted openings from one end
 * to the other, filling the stretches between them and the parts around each gap. Pictures and
 * shut doors use the same frame but measure depth from the wall's inner face. Nothing is kept
 * between calls; the meshes passed in hold the result.
 */
#include "Architecture.h"

#include <algorithm>

namespace assetgen {

namespace {

using world::kCeiling;
using world::kWallThickness;
using world::kWallTile;

// One wall of a room, described from its outer edge: `along` runs the length of the wall,
// depth grows into the room.
struct Wall {
    // Indexes a glm::vec3; 2 minus it gives the other horizontal axis, so 1 is not a usable value.
    int acrossAxis;   // 0 for x, 2 for z
    float edge;       // outer coordinate on acrossAxis
    float inward;     // +1 or -1
    float from, to;   // extent along the wall

    // Maps wall coordinates to world space. With edge 100 and inward -1, depth 3 lands at 97; a
    // negative depth falls outside the room's rectangle.
    glm::vec3 Point(float along, float y, float depth) const {
        glm::vec3 p(0.0f, y, 0.0f);
        p[acrossAxis] = edge + inward * depth;
        p[2 - acrossAxis] = along;
        return p;
    }
};

// West and east walls run the full length and own the corners; south and north are shortened by
// one thickness at each end, so no two walls fill the same corner.
Wall WallOf(const RoomSpec& room, Side side) {
    const float t = kWallThickness;
    switch (side) {
    case Side::West: return {0, room.x0, 1.0f, room.z0, room.z1};
    case Side::East: return {0, room.x1, -1.0f, room.z0, room.z1};
    case Side::South: return {2, room.z0, 1.0f, room.x0 + t, room.x1 - t};
    case Side::North: return {2, room.z1, -1.0f, room.x0 + t, room.x1 - t};
    }
    return {0, room.x0, 1.0f, room.z0, room.z1};
}

// A box given along the wall, up from the floor and into the room.
void AddSlab(MeshBuilder& mesh, Surface surface, const Wall& wall, float a0, float a1, float y0,
             float y1, float d0, float d1, float tile) {
    // The corners are opposite but not sorted: where inward is -1, the deeper d1 gives the smaller
    // coordinate on the across axis.
    mesh.AddBox(surface, wall.Point(a0, y0, d0), wall.Point(a1, y1, d1), tile);
}

void AddPanelOn(MeshBuilder& visible, Surface surface, const Wall& wall, float along, float y,
                float depth, float width, float height) {
    glm::vec3 normal(0.0f);
    normal[wall.acrossAxis] = wall.inward;
    visible.AddPanel(surface, wall.Point(along, y, depth), normal, width, height);
}

// Trim along one stretch of wall: skirting at the floor, a cornice at the ceiling.
void AddSkirting(MeshBuilder& visible, Surface trim, const Wall& wall, float a0, float a1) {
    AddSlab(visible, trim, wall, a0, a1, 0.0f, 1.8f, kWallThickness, kWallThickness + 0.35f, 8.0f);
}

void AddCornice(MeshBuilder& visible, Surface trim, const Wall& wall, float a0, float a1) {
    AddSlab(visible, trim, wall, a0, a1, kCeiling - 1.0f, kCeiling, kWallThickness,
            kWallThickness + 0.6f, 8.0f);
}

// Depth 0 is the wall's outer edge and t its inner face, so the sky at -0.7 lies behind everything
// in the gap, and whatever goes deeper than t stands out into the room.
void AddWindowDressing(MeshBuilder& visible, const Wall& wall, const Opening& window) {
    const float t = kWallThickness;
    const float a0 = window.from, a1 = window.to, y0 = window.sill, y1 = window.top;
    // The night outside, just beyond the wall.
    AddPanelOn(visible, Surface::NightSky, wall, (a0 + a1) * 0.5f, (y0 + y1) * 0.5f, -0.7f,
               a1 - a0, y1 - y0);
    // Frame, sill and glazing bars.
    const float bar = 0.7f, mid = (a0 + a1) * 0.5f, midY = (y0 + y1) * 0.5f;
    AddSlab(visible, Surface::FrameWood, wall, a0 - 0.6f, a1 + 0.6f, y0 - 0.7f, y0, -0.1f, t + 0.9f, 6.0f);
    AddSlab(visible, Surface::FrameWood, wall, a0, a0 + bar, y0, y1, 0.1f, t, 6.0f);
    AddSlab(visible, Surface::FrameWood, wall, a1 - bar, a1, y0, y1, 0.1f, t, 6.0f);
    AddSlab(visible, Surface::FrameWood, wall, a0, a1, y1 - bar, y1, 0.1f, t, 6.0f);
    AddSlab(visible, Surface::FrameWood, wall, mid - 0.25f, mid + 0.25f, y0, y1, 0.3f, 0.6f, 6.0f);
    AddSlab(visible, Surface::FrameWood, wall, a0, a1, midY - 0.25f, midY + 0.25f, 0.3f, 0.6f, 6.0f);
    // Heavy curtains, half drawn.
    AddSlab(visible, Surface::Velvet, wall, a0 - 3.0f, a0 + 1.5f, 3.0f, y1 + 3.0f, t + 0.3f, t + 0.9f, 10.0f);
    // Each curtain hides 1.5 of the gap and 3 of the wall beside it: for a window from 20 to 40
    // they cover 17 to 21.5 and 38.5 to 43, leaving 17 open.
    AddSlab(visible, Surface::Velvet, wall, a1 - 1.5f, a1 + 3.0f, 3.0f, y1 + 3.0f, t + 0.3f, t + 0.9f, 10.0f);
    AddSlab(visible, Surface::Brass, wall, a0 - 3.5f, a1 + 3.5f, y1 + 3.0f, y1 + 3.4f, t + 0.4f, t + 0.8f, 6.0f);
}

// A wall from 0 to 100 with gaps 20 to 30 and 50 to 60 gets full-height pieces 0 to 20, 30 to 50
// and 60 to 100, plus what each gap needs below and above it.
void AddWallSide(const RoomSpec& room, Side side, MeshBuilder* visible, MeshBuilder* collision) {
    const Wall wall = WallOf(room, side);
    std::vector<Opening> openings;
    for (const Opening& o : room.openings)
        if (o.side == side) openings.push_back(o);
    // The cursor below only moves forward, so an opening out of order would be clipped or dropped.
    std::sort(openings.begin(), openings.end(),
              [](const Opening& a, const Opening& b) { return a.from < b.from; });

    auto slab = [&](MeshBuilder& mesh, Surface surface, float a0, float a1, float y0, float y1) {
        AddSlab(mesh, surface, wall, a0, a1, y0, y1, 0.0f, kWallThickness, kWallTile);
    };
    auto solid = [&](float a0, float a1) {
        // Stretches are empty where gaps touch each other or the wall's end; without this they
        // would become flat boxes.
        if (a1 <= a0) return;
        if (visible) {
            slab(*visible, room.wall, a0, a1, 0.0f, kCeiling);
            AddSkirting(*visible, room.trim, wall, a0, a1);
            AddCornice(*visible, room.trim, wall, a0, a1);
        }
        if (collision) slab(*collision, Surface::Collision, a0, a1, 0.0f, kCeiling);
    };
    float cursor = wall.from;
    for (const Opening& o : openings) {
        // Clips the gap to what is left of the wall. After a gap 20 to 40, one from 30 to 50
        // becomes 40 to 50, and one wholly inside the first is skipped.
        const float a0 = std::max(o.from, cursor), a1 = std::min(o.to, wall.to);
        if (a1 <= a0) continue;
        solid(cursor, a0);
        const bool window = o.sill > 0.0f;
        if (visible && window) {
            slab(*visible, room.wall, a0, a1, 0.0f, o.sill);
            AddSkirting(*visible, room.trim, wall, a0, a1);
            AddWindowDressing(*visible, wall, Opening{side, a0, a1, o.sill, o.top});
        }
        // A gap that reaches the ceiling has no lintel, and so no cornice across it.
        if (visible && o.top < kCeiling) {
            slab(*visible, room.wall, a0, a1, o.top, kCeiling);
            AddCornice(*visible, room.trim, wall, a0, a1);
        }
        // Windows stop a body like the wall; a doorway's lintel is out of anyone's reach.
        if (collision && window) slab(*collision, Surface::Collision, a0, a1, 0.0f, kCeiling);
        cursor = a1;
    }
    solid(cursor, wall.to);
}

// The face of a room's wall through `at`, seen from inside the room.
Wall OnWall(Side side, glm::vec3 at) {
    // Here edge is the inner face, so depth 0 starts on the visible wall, not at its outer edge as
    // in WallOf. The extent stays 0 because the callers pass their own positions along the wall.
    switch (side) {
    case Side::West: return {0, at.x, 1.0f, 0, 0};
    case Side::East: return {0, at.x, -1.0f, 0, 0};
    case Side::South: return {2, at.z, 1.0f, 0, 0};
    case Side::North: return {2, at.z, -1.0f, 0, 0};
    }
    return {0, at.x, 1.0f, 0, 0};
}

void AddCeilingRose(MeshBuilder& visible, glm::vec2 at) {
    visible.AddCylinder(Surface::Ceiling, {at.x, kCeiling - 0.15f, at.y}, 4.0f, 3.6f, 0.15f, 24, 8.0f);
    visible.AddCylinder(Surface::Brass, {at.x, kCeiling - 0.6f, at.y}, 1.2f, 1.5f, 0.45f, 16, 4.0f);
}

} // namespace

Opening Doorway(Side side, float center) {
    return {side, center - world::kDoorwayHalf, center + world::kDoorwayHalf, 0.0f,
            world::kDoorwayTop};
}

Opening Passage(Side side, float from, float to) { return {side, from, to, 0.0f, kCeiling}; }

// A sill above 0 is what makes AddWallSide treat the gap as a window, with wall beneath it and
// solid collision across it.
Opening Window(Side side, float from, float to) { return {side, from, to, 12.0f, 28.0f}; }

void AddRoom(const RoomSpec& room, MeshBuilder* visible, MeshBuilder* collision) {
    // The floor slab spans -1 to 0, so its upper face lies at y = 0, where the walls start.
    const glm::vec3 lo(room.x0, -1.0f, room.z0), hi(room.x1, 0.0f, room.z1);
    if (visible) {
        visible->AddBox(room.floor, lo, hi, 12.0f, kFacePosY);
        visible->AddBox(room.ceiling, glm::vec3(room.x0, kCeiling, room.z0),
                        glm::vec3(room.x1, kCeiling + 1.0f, room.z1), 30.0f, kFaceNegY);
        for (const glm::vec2& lamp : room.lamps) AddCeilingRose(*visible, lamp);
    }
    if (collision) collision->AddBox(Surface::Collision, lo, hi, 12.0f, kFacePosY);
    for (Side side : {Side::West, Side::East, Side::South, Side::North})
        AddWallSide(room, side, visible, collision);
}

void AddWallPicture(MeshBuilder& visible, Side onWall, glm::vec3 center, float width,
                    float height, Surface picture) {
    const Wall wall = OnWall(onWall, center);
    const float along = center[2 - wall.acrossAxis];
    const float a0 = along - width * 0.5f, a1 = along + width * 0.5f;
    const float y0 = center.y - height * 0.5f, y1 = center.y + height * 0.5f;
    AddSlab(visible, Surface::FrameWood, wall, a0 - 0.8f, a1 + 0.8f, y0 - 0.8f, y1 + 0.8f, 0.0f,
            0.5f, 6.0f);
    // At 0.55 the picture sits 0.05 in front of its backing board; on the same plane the two would
    // flicker.
    AddPanelOn(visible, picture, wall, along, center.y, 0.55f, width, height);
}

void AddClosedDoor(MeshBuilder& mesh, Side onWall, glm::vec3 bottomCenter) {
    const Wall wall = OnWall(onWall, bottomCenter);
    const float along = bottomCenter[2 - wall.acrossAxis];
    const float half = world::kDoorwayHalf, inner = world::kFrameInner;
    AddSlab(mesh, Surface::FrameWood, wall, along - half, along - inner, 0, world::kDoorwayTop, 0, 0.5f, 8.0f);
    AddSlab(mesh, Surface::FrameWood, wall, along + inner, along + half, 0, world::kDoorwayTop, 0, 0.5f, 8.0f);
    AddSlab(mesh, Surface::FrameWood, wall, along - half, along + half, world::kDoorwayTop - 2.0f,
            world::kDoorwayTop, 0, 0.5f, 8.0f);
    // The leaf is half as deep as its 0.5 frame, so it looks recessed; the brass handle starts at
    // that 0.25 face.
    AddSlab(mesh, Surface::DoorWood, wall, along - inner, along + inner, 0, world::kDoorwayTop - 2.0f,
            0, 0.25f, 12.0f);
    AddSlab(mesh, Surface::Brass, wall, along + inner - 2.0f, along + inner - 1.4f, 14.0f, 14.8f, 0.25f,
            0.8f, 2.0f);
}

} // namespace assetgen
