/*
 * Turns a surface into the index of a material in one glTF file, creating the material on first
 * request. A request checks the set's own index map, then takes the surface's recipe, fetches its
 * painted image and adds texture and material to the builder. Two caches with different lifetimes
 * are at work: painted pixels are kept for the whole process and shared by all sets, while indices
 * belong to one set, because they only mean something in that set's builder.
 */
#include "Materials.h"

#include "Textures.h"

namespace assetgen {

namespace {

using textures::WallPattern;

// The painter is a plain function pointer, so the lambdas in the table can't capture anything;
// seeds and colours have to be written inside them.
struct Recipe {
    const char* name;
    RgbaImage (*paint)();
    glm::vec4 baseColor;
    glm::vec3 emissive;
    bool doubleSided = false;  // open shapes seen from inside
};

// Yields an image without pixels. Get sees its zero width and adds no texture, which leaves the
// surface with its flat base colour.
RgbaImage None() { return {}; }

// The enum value is the row number, so rows must stand in the order of Surface: WallRedStripe is 1
// and reads recipes[1]. In glTF the base colour multiplies the texture, so white leaves the
// painting unchanged, while Painting darkens and warms a night sky with its own tint.
const Recipe& RecipeOf(Surface surface) {
    static const Recipe recipes[] = {
        {"WallGreenDamask", [] { return textures::Wallpaper(11, {0.32f, 0.36f, 0.27f}, {0.16f, 0.2f, 0.14f}, WallPattern::Damask); }, glm::vec4(1), {}},
        {"WallRedStripe", [] { return textures::Wallpaper(12, {0.42f, 0.2f, 0.17f}, {0.22f, 0.08f, 0.07f}, WallPattern::Stripe); }, glm::vec4(1), {}},
        {"WallOchreDamask", [] { return textures::Wallpaper(13, {0.46f, 0.38f, 0.24f}, {0.27f, 0.2f, 0.11f}, WallPattern::Damask); }, glm::vec4(1), {}},
        {"WallGreyStripe", [] { return textures::Wallpaper(14, {0.34f, 0.36f, 0.4f}, {0.2f, 0.22f, 0.27f}, WallPattern::Stripe); }, glm::vec4(1), {}},
        {"WallPlaster", [] { return textures::Plaster(15, {0.5f, 0.47f, 0.42f}); }, glm::vec4(1), {}},
        {"GoalWall", [] { return textures::Plaster(16, {0.92f, 0.92f, 0.9f}); }, glm::vec4(1), {}},
        {"FloorWood", [] { return textures::WoodPlanks(21, {0.36f, 0.24f, 0.15f}, 8); }, glm::vec4(1), {}},
        {"FloorDarkWood", [] { return textures::WoodPlanks(22, {0.22f, 0.15f, 0.1f}, 8); }, glm::vec4(1), {}},
        {"FloorTiles", [] { return textures::Tiles(23, {0.5f, 0.48f, 0.42f}, {0.15f, 0.14f, 0.12f}); }, glm::vec4(1), {}},
        {"GoalFloor", [] { return textures::Tiles(24, {0.85f, 0.85f, 0.82f}, {0.6f, 0.6f, 0.58f}); }, glm::vec4(1), {}},
        {"Ceiling", [] { return textures::Plaster(25, {0.55f, 0.53f, 0.48f}); }, glm::vec4(1), {}},
        {"Skirting", [] { return textures::WoodPlanks(31, {0.17f, 0.11f, 0.07f}, 1); }, glm::vec4(1), {}},
        {"DoorWood", [] { return textures::WoodPlanks(32, {0.3f, 0.19f, 0.11f}, 4); }, glm::vec4(1), {}},
        {"FrameWood", [] { return textures::WoodPlanks(33, {0.2f, 0.13f, 0.08f}, 2); }, glm::vec4(1), {}},
        {"DarkWood", [] { return textures::WoodPlanks(34, {0.2f, 0.12f, 0.07f}, 4); }, glm::vec4(1), {}},
        {"LightWood", [] { return textures::WoodPlanks(35, {0.45f, 0.33f, 0.2f}, 4); }, glm::vec4(1), {}},
        {"Velvet", [] { return textures::Fabric(41, {0.32f, 0.06f, 0.07f}); }, glm::vec4(1), {}},
        {"Bedding", [] { return textures::Fabric(42, {0.7f, 0.68f, 0.62f}); }, glm::vec4(1), {}},
        {"Blanket", [] { return textures::Fabric(43, {0.2f, 0.25f, 0.2f}); }, glm::vec4(1), {}},
        {"Rug", [] { return textures::Fabric(44, {0.3f, 0.15f, 0.1f}); }, glm::vec4(1), {}},
        {"Brass", [] { return textures::Metal(51, {0.55f, 0.42f, 0.2f}); }, glm::vec4(1), {}},
        {"Iron", [] { return textures::Metal(52, {0.2f, 0.2f, 0.21f}); }, glm::vec4(1), {}},
        {"LampShade", [] { return textures::Metal(53, {0.25f, 0.27f, 0.22f}); }, glm::vec4(1), {}, true},
        {"BulbGlass", None, {1.0f, 0.93f, 0.75f, 1.0f}, {}},
        {"NightSky", [] { return textures::NightSky(61); }, glm::vec4(1), {0.08f, 0.09f, 0.14f}},
        {"Painting", [] { return textures::NightSky(65); }, {0.75f, 0.7f, 0.6f, 1.0f}, {}},
        {"Portrait", [] { return textures::Portrait(62); }, glm::vec4(1), {}},
        {"Books", [] { return textures::BookSpines(63); }, glm::vec4(1), {}},
        {"Paper", [] { return textures::Plaster(64, {0.8f, 0.77f, 0.68f}); }, glm::vec4(1), {}},
        {"Collision", None, {0.5f, 0.5f, 0.5f, 1.0f}, {}},
    };
    // Collision has to stay the last enumerator, since the expected count comes from it. The check
    // catches a missing or extra row but not two rows in swapped order.
    static_assert(sizeof(recipes) / sizeof(recipes[0]) == size_t(Surface::Collision) + 1,
                  "one recipe per surface");
    return recipes[size_t(surface)];
}

// Painting takes longer than encoding, and most surfaces appear in several files.
const RgbaImage& Painted(Surface surface) {
    // Adding to a std::map does not move its existing elements, so references returned earlier
    // stay valid as more surfaces are painted.
    static std::map<Surface, RgbaImage> cache;
    const auto found = cache.find(surface);
    if (found != cache.end()) return found->second;
    return cache.emplace(surface, RecipeOf(surface).paint()).first->second;
}

} // namespace

int MaterialSet::Get(Surface surface) {
    const auto found = made_.find(surface);
    if (found != made_.end()) return found->second;
    const Recipe& recipe = RecipeOf(surface);
    MaterialDesc desc;
    desc.name = recipe.name;
    desc.baseColor = recipe.baseColor;
    desc.emissive = recipe.emissive;
    desc.doubleSided = recipe.doubleSided;
    const RgbaImage& image = Painted(surface);
    // The texture goes in before the material because the description has to carry the texture's
    // index.
    if (image.width > 0) desc.texture = gltf_.AddTexture(image);
    const int index = gltf_.AddMaterial(desc);
    made_.emplace(surface, index);
    return index;
}

} // namespace assetgen
