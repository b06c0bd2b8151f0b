// Procedural textures of the house: seeded, so every build paints the same pixels. Wall
// textures span floor to ceiling once vertically: their bottom rows carry the dirt that
// gathers at the skirting, their top the water stains that run from the ceiling.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "Gltf.h"

namespace assetgen::textures {

enum class WallPattern { Damask, Stripe };

RgbaImage Wallpaper(uint32_t seed, glm::vec3 paper, glm::vec3 ink, WallPattern pattern);
// Boards running along u.
RgbaImage WoodPlanks(uint32_t seed, glm::vec3 tone, int boards);
RgbaImage Tiles(uint32_t seed, glm::vec3 tile, glm::vec3 grout);
RgbaImage Plaster(uint32_t seed, glm::vec3 tone);
RgbaImage Fabric(uint32_t seed, glm::vec3 tone);
RgbaImage Metal(uint32_t seed, glm::vec3 tone);
RgbaImage NightSky(uint32_t seed);
// A faded portrait photograph of a woman, in an off-white mount.
RgbaImage Portrait(uint32_t seed);
// Rows of book spines on a dark ground.
RgbaImage BookSpines(uint32_t seed);

} // namespace assetgen::textures
