// The surfaces the house is made of, and the materials they become in one model file. A
// surface's texture is painted and embedded the first time a model uses it, so material order
// follows first use (ask for a surface first to make it material 0).
#pragma once
#include <map>

#include "Gltf.h"

namespace assetgen {

enum class Surface {
    // walls
    WallGreenDamask, WallRedStripe, WallOchreDamask, WallGreyStripe, WallPlaster, GoalWall,
    // floors and ceilings
    FloorWood, FloorDarkWood, FloorTiles, GoalFloor, Ceiling,
    // woodwork
    Skirting, DoorWood, FrameWood, DarkWood, LightWood,
    // soft things
    Velvet, Bedding, Blanket, Rug,
    // metal, glass, pictures
    Brass, Iron, LampShade, BulbGlass, NightSky, Painting, Portrait, Books, Paper,
    // collision-only models
    Collision,
};

class MaterialSet {
public:
    explicit MaterialSet(GltfBuilder& gltf) : gltf_(gltf) {}
    int Get(Surface surface);

private:
    GltfBuilder& gltf_;
    std::map<Surface, int> made_;
};

} // namespace assetgen
