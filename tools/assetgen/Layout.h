// Where everything stands: the rooms of the bedroom, the dream house and the escape run, and
// the furniture in them. The maps and the furniture sets are both written from here, so the
// two always agree.
#pragma once
#include <vector>

#include "Architecture.h"

namespace assetgen::layout {

// The man's bedroom at night.
RoomSpec Bedroom();
// Things fixed to the bedroom's walls (a shut door); part of the room model.
void BedroomFixtures(MeshBuilder& visible);
void BedroomFurniture(MeshBuilder& visible, MeshBuilder* collision);

// The house: A start room, B chair room, C corridor north, D hall, E the man's room.
enum class HouseRoom { A, B, C, D, E };
RoomSpec House(HouseRoom room);
void HouseDressing(MeshBuilder& visible);  // pictures on the walls
// `rooms` limits the furniture to those rooms (the title view shows only D and E).
void HouseFurniture(MeshBuilder& visible, MeshBuilder* collision,
                    const std::vector<HouseRoom>& rooms);

// The escape run along +x: S start room, T second room, H the long hall, G the goal room.
enum class EscapeRoom { S, T, H, G };
RoomSpec Escape(EscapeRoom room);
void EscapeDressing(MeshBuilder& visible, EscapeRoom room);

} // namespace assetgen::layout
