#include "StageWalker.h"

#include <algorithm>
#include <cmath>

#include "kit/Collision.h"
#include "kit/Handle.h"
#include "kit/Model.h"

namespace assettest {

namespace {

constexpr float kRadius = 3.0f;
constexpr glm::vec3 kCentre{0.0f, 5.0f, 0.0f};
constexpr glm::vec3 kProbeTop{0.0f, 2.0f, 0.0f}, kProbeBottom{0.0f, -3.0f, 0.0f};
constexpr float kStep = 20.0f / 30.0f;

glm::vec3 ToGlm(kit::Vec3 v) { return {v.x, v.y, v.z}; }
kit::Vec3 ToKit(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The game's vector rules: lengths under the threshold count as zero, and such a vector
// normalises to (-1, -1, -1).
float Length(glm::vec3 v) {
    const float sq = glm::dot(v, v);
    return sq < 1e-7f ? 0.0f : std::sqrt(sq);
}
glm::vec3 Normalise(glm::vec3 v) {
    const float sq = glm::dot(v, v);
    return sq < 1e-7f ? glm::vec3(-1.0f) : v / std::sqrt(sq);
}

// Each touched triangle moves the centre along its own normal by the radius less the centre's
// distance from its plane, in the order the query lists them.
glm::vec3 PushOut(glm::vec3 centre, const kit::SphereHits& hits) {
    glm::vec3 c = centre;
    for (const kit::Triangle& t : hits.triangles) {
        const glm::vec3 p0 = ToGlm(t.p[0]), p1 = ToGlm(t.p[1]), p2 = ToGlm(t.p[2]);
        const glm::vec3 n = Normalise(glm::cross(p1 - p0, p2 - p0));
        if (!kit::TestSphereTriangle(ToKit(c), kRadius, t)) continue;
        const float h = glm::dot(c - p0, n);
        c += n * (kRadius - Length(n * h));
    }
    return c - centre;
}

} // namespace

CollisionWorld::~CollisionWorld() {
    for (int model : models_) kit::DeleteHandle(model);
    for (int source : sources_) kit::DeleteHandle(source);
}

bool CollisionWorld::Add(const std::string& path, kit::Vec3 scale, kit::Vec3 position,
                         float yawDegrees) {
    const int model = kit::LoadModel(("../Assets/Map/" + path).c_str());
    if (model == -1) return false;
    kit::SetModelPosition(model, position);
    kit::SetModelScale(model, scale);
    kit::SetModelRotation(model, {0.0f, yawDegrees / 180.0f * 3.14159265f, 0.0f});
    models_.push_back(model);
    return kit::BuildCollision(model, 32, 8, 32) == 0;
}

bool CollisionWorld::AddDoor(kit::Vec3 position, float facingX, bool open) {
    const int door = kit::LoadModel("../Assets/Map/Door/Door.mv1");
    const int swing = kit::LoadModel(open ? "../Assets/Map/Door/DoorOpen.mv1"
                                          : "../Assets/Map/Door/DoorClose.mv1");
    if (door == -1 || swing == -1) return false;
    models_.push_back(door);
    sources_.push_back(swing);
    const int last = kit::GetAnimCount(swing) - 1;
    const int attached = kit::AttachAnim(door, last, swing, true);
    if (attached == -1) return false;
    kit::SetAnimTime(door, attached, kit::GetAnimLength(swing, last));
    kit::SetModelPosition(door, position);
    kit::SetModelScale(door, kMapScale);
    // The facing turned a quarter about the vertical: (dx, dy, dz) -> (dz, dy, -dx).
    kit::SetModelOrientation(door, {0.0f, 0.0f, -facingX}, {0.0f, 1.0f, 0.0f}, 0.0f);
    return kit::BuildCollision(door, 32, 8, 32) == 0;
}

bool CollisionWorld::Collide(glm::vec3& feet) const {
    bool floor = false;
    for (int model : models_) {
        const kit::SphereHits hits = kit::QuerySphere(model, ToKit(feet + kCentre), kRadius);
        if (!hits.triangles.empty()) feet += PushOut(feet + kCentre, hits);
        const kit::SegmentHit hit =
            kit::QuerySegment(model, ToKit(feet + kProbeTop), ToKit(feet + kProbeBottom));
        if (hit.hit) {
            feet = ToGlm(hit.point);
            floor = true;
        }
    }
    return floor;
}

bool CollisionWorld::SegmentHits(glm::vec3 a, glm::vec3 b) const {
    for (int model : models_)
        if (kit::QuerySegment(model, ToKit(a), ToKit(b)).hit) return true;
    return false;
}

WalkResult Walk(const CollisionWorld& world, glm::vec3 start, const std::vector<glm::vec3>& waypoints) {
    WalkResult result;
    glm::vec3 feet = start;
    for (const glm::vec3& target : waypoints) {
        const float distance = glm::length(glm::vec2(target.x - feet.x, target.z - feet.z));
        int budget = int(distance / kStep * 2.0f) + 30;  // room for sliding along a wall
        while (true) {
            const glm::vec3 d(target.x - feet.x, 0.0f, target.z - feet.z);
            const float left = glm::length(d);
            if (left < 0.7f) break;
            if (budget-- == 0) {
                result.reached = false;
                result.end = feet;
                return result;
            }
            feet += d / left * std::min(kStep, left);
            if (!world.Collide(feet) && result.stepsWithoutFloor++ == 0) result.firstFloorless = feet;
        }
    }
    result.end = feet;
    return result;
}

float Chase(const CollisionWorld& world, glm::vec3 start, glm::vec3 target, float speed,
            float seconds) {
    glm::vec3 at = start;
    float closest = glm::distance(at, target);
    for (int frame = 0; frame < int(seconds * 30.0f) && closest >= 1.0f; ++frame) {
        at += Normalise(target - at) * glm::vec3(1, 0, 1) * (speed / 30.0f);
        world.Collide(at);
        closest = std::min(closest, glm::distance(at, target));
    }
    return closest;
}

glm::vec3 WalkInto(const CollisionWorld& world, glm::vec3 start, glm::vec3 direction, int steps) {
    glm::vec3 feet = start;
    for (int i = 0; i < steps; ++i) {
        feet += glm::normalize(direction) * kStep;
        world.Collide(feet);
    }
    return feet;
}

} // namespace assettest
