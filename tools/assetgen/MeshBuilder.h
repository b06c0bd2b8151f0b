// Gathers boxes, quads and cylinders in world units, grouped by surface, and writes them into
// a glTF node in the model's own units (world divided by the scale the game gives the model).
// Texture coordinates tile in world units, so a texture keeps its size on every piece.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Gltf.h"
#include "Materials.h"

namespace assetgen {

// Which faces of a box to emit.
enum BoxFace : unsigned {
    kFaceNegX = 1, kFacePosX = 2, kFaceNegY = 4, kFacePosY = 8, kFaceNegZ = 16, kFacePosZ = 32,
    kAllFaces = 63,
};

class MeshBuilder {
public:
    // Applies to every piece added afterwards (for turned furniture and posed parts).
    void SetTransform(const glm::mat4& transform) { transform_ = transform; }
    void ResetTransform() { transform_ = glm::mat4(1.0f); }

    // A picture: a width x height rectangle centred on `center`, facing the horizontal
    // `normal`, its texture shown once and the right way round to a viewer in the game's
    // left-handed world.
    void AddPanel(Surface surface, glm::vec3 center, glm::vec3 normal, float width, float height);
    // An axis-aligned box between two opposite corners, its faces (and so the normals that
    // collision pushes along) outward. Vertical faces map v to the height (the top of the
    // texture up), horizontal faces map x and z.
    void AddBox(Surface surface, glm::vec3 corner, glm::vec3 opposite, float tile,
                unsigned faces = kAllFaces);
    // An upright cylinder (or a cone when the radii differ) standing on `base`.
    void AddCylinder(Surface surface, glm::vec3 base, float radiusBottom, float radiusTop,
                     float height, int segments, float tile, bool caps = true);
    // A sphere (latitude-longitude) around `center`.
    void AddSphere(Surface surface, glm::vec3 center, float radius, int segments, float tile);

    // Writes one primitive per surface into `node`, positions divided by `modelScale`.
    void Emit(GltfBuilder& gltf, MaterialSet& materials, int node,
              glm::vec3 modelScale = glm::vec3(1.0f)) const;

private:
    void AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) const;
    void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) const;

    glm::mat4 transform_{1.0f};
    std::map<Surface, MeshData> parts_;
};

// Writes a file whose one node `node` holds `mesh`. The surfaces in `first` become materials
// 0, 1, ... in that order (the game recolours material 0 of some models).
bool WriteMeshModel(const std::string& path, const std::string& node, const MeshBuilder& mesh,
                    glm::vec3 modelScale, std::initializer_list<Surface> first = {});

} // namespace assetgen
