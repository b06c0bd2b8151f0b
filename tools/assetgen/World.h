// World sizes every model of the house agrees on (world units, y up; 10 units to a metre).
#pragma once
#include <glm/glm.hpp>

namespace assetgen::world {

// The scales the game gives each kind of model; files store world sizes divided by them.
inline constexpr glm::vec3 kMapScale{0.11f, 0.12f, 0.11f};  // maps, furniture sets, doors
inline constexpr glm::vec3 kPropScale{0.1f, 0.1f, 0.1f};    // bed, chair, table, bulb

inline constexpr float kCeiling = 38.0f;
inline constexpr float kWallThickness = 1.0f;  // per room; two rooms make a wall of 2
inline constexpr float kWallTile = kCeiling;   // wallpaper spans floor to ceiling once

// Doorways: the door model's frame fills the wall opening of half-width kDoorwayHalf.
inline constexpr float kDoorwayHalf = 10.0f;
inline constexpr float kDoorwayTop = 33.0f;
inline constexpr float kFrameInner = 8.5f;   // clear half-width inside the frame
inline constexpr float kLeafHalf = 8.0f;     // the leaf is 16 wide
inline constexpr float kLeafTop = 30.5f;
inline constexpr float kFrameDepth = 1.4f;   // half-depth across the wall, casing included

// Lamps hang at this height from roses on the ceiling.
inline constexpr float kLampHeight = 33.0f;

} // namespace assetgen::world
