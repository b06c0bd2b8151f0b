// The collision information of each model, kept by model handle. Handle numbers are never
// reused, so an entry can only ever belong to its own model; entries of released models are
// dropped as soon as they are noticed.
#include <unordered_map>

#include "CollisionGrid.h"
#include "Geometry.h"
#include "Gfx.h"
#include "ModelInternal.h"
#include "kit/Collision.h"

namespace kit {
namespace {

struct ModelCollision {
    CollisionGrid grid;
    uint64_t stamp = 0; // the model's state when the grid was built
    int cells[3] = {0, 0, 0};
};

std::unordered_map<int, ModelCollision>& Table() {
    static std::unordered_map<int, ModelCollision> table;
    return table;
}

void DropReleasedModels() {
    auto& table = Table();
    for (auto it = table.begin(); it != table.end();) {
        if (internal::GetModelStateStamp(it->first) == 0)
            it = table.erase(it);
        else
            ++it;
    }
}

// The grid of a live model, or null. A released model's entry goes on the way.
const CollisionGrid* FindGrid(int model) {
    auto& table = Table();
    auto it = table.find(model);
    if (it == table.end()) return nullptr;
    if (internal::GetModelStateStamp(model) == 0) {
        table.erase(it);
        return nullptr;
    }
    return &it->second.grid;
}

} // namespace

int BuildCollision(int model, int nx, int ny, int nz) {
    DropReleasedModels();
    uint64_t stamp = internal::GetModelStateStamp(model);
    if (stamp == 0 || nx < 1 || ny < 1 || nz < 1) return -1;

    ModelCollision& entry = Table()[model];
    bool sameCells = entry.cells[0] == nx && entry.cells[1] == ny && entry.cells[2] == nz;
    if (sameCells && entry.stamp == stamp) return 0; // nothing moved: same answers
    std::vector<Triangle> triangles;
    if (!internal::GetModelTriangles(model, triangles)) {
        Table().erase(model);
        return -1;
    }
    // Placing a model where it already stands, or holding an animation's last pose, changes
    // the stamp but not one vertex; the game does both every frame.
    if (!sameCells || !entry.grid.HasTriangles(triangles))
        entry.grid.Build(std::move(triangles), nx, ny, nz);
    entry.stamp = stamp;
    entry.cells[0] = nx;
    entry.cells[1] = ny;
    entry.cells[2] = nz;
    return 0;
}

int UnloadCollision(int model) { return Table().erase(model) > 0 ? 0 : -1; }

int QuerySphere(int model, Vec3 center, float radius, SphereHits* hits) {
    if (!hits) return -1;
    hits->triangles.clear();
    const CollisionGrid* grid = FindGrid(model);
    if (!grid) return -1;
    for (uint32_t i : grid->QuerySphere(center, radius))
        hits->triangles.push_back(grid->GetTriangle(i));
    return 0;
}

int QuerySegment(int model, Vec3 a, Vec3 b, SegmentHit* hit) {
    if (!hit) return -1;
    const CollisionGrid* grid = FindGrid(model);
    *hit = grid ? grid->QuerySegment(a, b) : SegmentHit{};
    return grid ? 0 : -1;
}

bool TestSphereTriangle(Vec3 center, float radius, const Triangle& t) {
    double r = radius;
    return geom::IsFinite(center) && geom::TouchesSphere(geom::ToDouble(center), r * r, t);
}

bool TestSphereSphere(Vec3 c1, float r1, Vec3 c2, float r2) {
    glm::dvec3 d = geom::ToDouble(c1) - geom::ToDouble(c2);
    double reach = static_cast<double>(r1) + r2;
    return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}

namespace internal {

void ShutdownCollision() { Table().clear(); }

} // namespace internal
} // namespace kit
