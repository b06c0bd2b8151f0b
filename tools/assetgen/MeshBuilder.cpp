/*
 * Collects triangles in one mesh per surface and later writes each mesh as a glTF primitive. The
 * shape methods append to the mesh of their surface, noting its vertex count first so that their
 * indices point at their own vertices. Their vertices all pass through AddVertex, which applies
 * the current transform, so a transform must be set before the shapes it should move. Emit works
 * on copies, converts them to model units and asks the material set for each surface's index.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

// The position takes the whole matrix, while the normal takes only its 3x3 part, so moving a piece
// does not bend its normals. Using the matrix itself for normals is right for rotations and even
// scaling; uneven scaling would need the inverse transpose.
void MeshBuilder::AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal,
                            glm::vec2 uv) const {
    mesh.positions.push_back(glm::vec3(transform_ * glm::vec4(position, 1.0f)));
    mesh.normals.push_back(glm::normalize(glm::mat3(transform_) * normal));
    mesh.uvs.push_back(uv);
}

void MeshBuilder::AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) const {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The normal must not be vertical: its cross product with up would be zero and could not be
// normalised. For a normal of +z, right comes out as -x, which is the right-hand side for a viewer
// in front of the panel in a left-handed world.
void MeshBuilder::AddPanel(Surface surface, glm::vec3 center, glm::vec3 normal, float width,
                           float height) {
    MeshData& mesh = parts_[surface];
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(normal, up)) * (width * 0.5f);
    const glm::vec3 rise = up * (height * 0.5f);
    const auto base = uint32_t(mesh.positions.size());
    // The lower corners get v = 1 and the upper ones v = 0, because glTF counts v downwards from
    // the top of the image.
    AddVertex(mesh, center - right - rise, normal, {0.0f, 1.0f});
    AddVertex(mesh, center + right - rise, normal, {1.0f, 1.0f});
    AddVertex(mesh, center + right + rise, normal, {1.0f, 0.0f});
    AddVertex(mesh, center - right + rise, normal, {0.0f, 0.0f});
    // right x up points away from the viewer, so the triangles run the other way round.
    AddTriangle(mesh, base, base + 2, base + 1);
    AddTriangle(mesh, base, base + 3, base + 2);
}

// `tile` is the length one texture repeat covers: a face 10 long with tile 8 shows 1.25 repeats.
// Coordinates come from the untransformed corners, so the pattern turns and moves with the piece.
// Each face gets four vertices of its own, as neighbouring faces need different normals at a
// shared corner.
void MeshBuilder::AddBox(Surface surface, glm::vec3 corner, glm::vec3 opposite, float tile,
                         unsigned faces) {
    MeshData& mesh = parts_[surface];
    // Sorting per component lets callers give the two opposite corners in either order.
    const glm::vec3 lo = glm::min(corner, opposite), hi = glm::max(corner, opposite);
    struct Face {
        unsigned bit;
        glm::vec3 normal;
    };
    const Face list[] = {
        {kFaceNegX, {-1, 0, 0}}, {kFacePosX, {1, 0, 0}},  {kFaceNegY, {0, -1, 0}},
        {kFacePosY, {0, 1, 0}},  {kFaceNegZ, {0, 0, -1}}, {kFacePosZ, {0, 0, 1}},
    };
    for (const Face& face : list) {
        if (!(faces & face.bit)) continue;
        // The face's two in-plane axes, and where it sits on its own axis.
        const int axis = face.normal.x != 0 ? 0 : face.normal.y != 0 ? 1 : 2;
        // X faces span z and y, Y faces span x and z, and Z faces span x and y. On vertical faces
        // t is therefore the height.
        const int s = axis == 0 ? 2 : 0;
        const int t = axis == 1 ? 2 : 1;
        const float at = (face.normal[axis] > 0 ? hi : lo)[axis];
        glm::vec3 corners[4];
        const float ss[4] = {lo[s], hi[s], hi[s], lo[s]};
        const float tt[4] = {lo[t], lo[t], hi[t], hi[t]};
        for (int i = 0; i < 4; ++i) {
            corners[i][axis] = at;
            corners[i][s] = ss[i];
            corners[i][t] = tt[i];
        }
        const auto base = uint32_t(mesh.positions.size());
        for (const glm::vec3& p : corners) {
            // Vertical faces: u along the face, v down the height. Floors and tops: x and z.
            const glm::vec2 uv = axis == 1 ? glm::vec2(p.x, p.z) : glm::vec2(p[s], -p.y);
            AddVertex(mesh, p, face.normal, uv / tile);
        }
        // The same corner order winds differently from face to face: z cross y gives -x, so it
        // suits the -x face but must be reversed for +x. Comparing with the normal settles each
        // case, and the triangles wind counter-clockwise around the outward normal.
        const glm::vec3 winding = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (glm::dot(winding, face.normal) > 0) {
            AddTriangle(mesh, base, base + 1, base + 2);
            AddTriangle(mesh, base, base + 2, base + 3);
        } else {
            AddTriangle(mesh, base, base + 2, base + 1);
            AddTriangle(mesh, base, base + 3, base + 2);
        }
    }
}

// The height must not be zero, since the side slope divides by it. The slope tilts the side
// normals: radii 0.9 and 0.5 over height 3 give 0.4 / 3, about 0.13 upwards, and equal radii give
// level normals.
void MeshBuilder::AddCylinder(Surface surface, glm::vec3 base, float radiusBottom,
                              float radiusTop, float height, int segments, float tile, bool caps) {
    MeshData& mesh = parts_[surface];
    const float slope = (radiusBottom - radiusTop) / height;
    const float circumference = 2.0f * kPi * std::max(radiusBottom, radiusTop);
    const auto first = uint32_t(mesh.positions.size());
    // One extra column repeats the first position with the final u, so the texture doesn't run
    // backwards across the seam. Twelve segments make 13 columns, or 26 side vertices.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * kPi * float(i) / float(segments);
        const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
        const glm::vec3 normal = glm::normalize(radial + glm::vec3(0.0f, slope, 0.0f));
        const float u = circumference * float(i) / float(segments) / tile;
        AddVertex(mesh, base + radial * radiusBottom, normal, {u, 0.0f});
        AddVertex(mesh, base + radial * radiusTop + glm::vec3(0, height, 0), normal,
                  {u, -height / tile});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t b0 = first + uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        AddTriangle(mesh, b0, t0, t1);
        AddTriangle(mesh, b0, t1, b1);
    }
    if (!caps) return;
    for (int top = 0; top < 2; ++top) {
        const float y = top ? height : 0.0f;
        const float r = top ? radiusTop : radiusBottom;
        // A cone's point has no cap to fill.
        if (r <= 0.0f) continue;
        const glm::vec3 normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
        // Caps use new vertices because their normals are vertical, unlike those of the side at
        // the same rim.
        const auto center = uint32_t(mesh.positions.size());
        AddVertex(mesh, base + glm::vec3(0, y, 0), normal, glm::vec2(base.x, base.z) / tile);
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * float(i) / float(segments);
            const glm::vec3 p = base + glm::vec3(std::cos(angle) * r, y, std::sin(angle) * r);
            AddVertex(mesh, p, normal, glm::vec2(p.x, p.z) / tile);
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = center + 1 + uint32_t(i), b = a + 1;
            // Angles run from +x towards +z, so centre, b, a faces up and centre, a, b faces down.
            if (top)
                AddTriangle(mesh, center, b, a);
            else
                AddTriangle(mesh, center, a, b);
        }
    }
}

void MeshBuilder::AddSphere(Surface surface, glm::vec3 center, float radius, int segments,
                            float tile) {
    MeshData& mesh = parts_[surface];
    // Half as many rings as segments keeps the patches near the equator roughly square; two is the
    // least that still encloses a volume. Twelve segments give 6 rings, so 7 rows of 13 vertices.
    const int rings = std::max(2, segments / 2);
    const auto first = uint32_t(mesh.positions.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * float(r) / float(rings);
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * float(i) / float(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(angle), std::cos(polar),
                              std::sin(polar) * std::sin(angle));
            AddVertex(mesh, center + n * radius, n,
                      glm::vec2(float(i) / float(segments), float(r) / float(rings)) *
                          (2.0f * kPi * radius / tile));
        }
    }
    const auto row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < segments; ++i) {
            // a and b lie on the upper row, c and d right below them. In the top and bottom rings
            // one triangle of each pair has no area, because a whole row meets at the pole.
            const uint32_t a = first + uint32_t(r) * row + uint32_t(i), b = a + 1;
            const uint32_t c = a + row, d = c + 1;
            AddTriangle(mesh, a, b, d);
            AddTriangle(mesh, a, d, c);
        }
    }
}

void MeshBuilder::Emit(GltfBuilder& gltf, MaterialSet& materials, int node,
                       glm::vec3 modelScale) const {
    // The map runs in enum order, so surfaces not requested earlier receive their materials in
    // that order.
    for (const auto& [surface, part] : parts_) {
        MeshData mesh = part;
        for (glm::vec3& p : mesh.positions) p /= modelScale;
        // Positions are divided by the scale, so normals are multiplied by it, which is the
        // inverse transpose of that division. With even scaling this changes nothing. No component
        // of the scale may be zero.
        for (glm::vec3& n : mesh.normals) n = glm::normalize(n * modelScale);
        gltf.AddPrimitive(node, mesh, materials.Get(surface));
    }
}

bool WriteMeshModel(const std::string& path, const std::string& node, const MeshBuilder& mesh,
                    glm::vec3 modelScale, std::initializer_list<Surface> first) {
    GltfBuilder gltf;
    MaterialSet materials(gltf);
    // This must come before Emit, which would otherwise hand out the first indices itself. A
    // surface listed here gets a material even if the mesh never uses it.
    for (Surface surface : first) materials.Get(surface);
    mesh.Emit(gltf, materials, gltf.AddNode(node), modelScale);
    return gltf.WriteGlb(path);
}

} // namespace assetgen
