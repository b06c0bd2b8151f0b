/*
 * Evaluates shapes as signed distances, negative inside and positive outside, and answers
 * questions about the combined surface. Each part gives its own distance, and the model folds them
 * together in the order they were added, so a carving part cuts only what came before it. Normals
 * come from that blended distance, while the colour and bone queries compare the parts' own
 * distances and ignore blending.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

float SmoothUnion(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    // `h` is the share of `a`: 1 when `a` is nearer by k or more, 0 when `b` is. In between, the
    // last term lowers the distance and fills the seam, by at most k / 4: with a = b and k = 0.2
    // the result is a - 0.05.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return glm::mix(b, a, h) - k * h * (1.0f - h);
}

float SmoothSubtract(float a, float b, float k) {
    // Removes b from a.
    if (k <= 0) return std::max(a, -b);
    // The mirror of the union: an intersection of `a` with the outside of `b`, where the added
    // term raises the distance and rounds the rim of the cut.
    const float h = std::clamp(0.5f - 0.5f * (a + b) / k, 0.0f, 1.0f);
    return glm::mix(a, -b, h) + k * h * (1.0f - h);
}

} // namespace

float SdfPart::Distance(glm::vec3 p) const {
    float d = 0;
    switch (kind) {
    case Kind::Ellipsoid: {
        // The usual bound: exact on spheres, close enough on the mild ellipsoids used here.
        const glm::vec3 q = (p - a) / size;
        const float k0 = glm::length(q), k1 = glm::length(q / size);
        // For a sphere of radius 2 and a point 3 from its centre, k0 = 1.5 and k1 = 0.75, giving
        // 1.5 * 0.5 / 0.75 = 1. At the exact centre k1 is 0, so the smallest radius stands in as
        // the depth.
        d = k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(size.x, std::min(size.y, size.z));
        break;
    }
    case Kind::Capsule: {
        const glm::vec3 ab = b - a;
        // `t` is the nearest place along the axis, held between the ends. The small floor avoids 0
        // / 0 when both ends coincide; t is then 0 and the part is a sphere of radius size.x.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
        d = glm::length(p - (a + ab * t)) - glm::mix(size.x, size.y, t);
        break;
    }
    case Kind::Box: {
        const glm::vec3 q = glm::abs(p - a) - size;
        // Outside, the first term is the distance to the nearest face, edge or corner; inside it
        // is 0 and the second gives the negative depth to the closest face.
        d = glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
        break;
    }
    }
    // Runs last, so a reshaped part affects the surface, colour and bone weights alike.
    if (reshape) d = reshape(p, d);
    return d;
}

namespace {

SdfPart MakePart(SdfPart::Kind kind, glm::vec3 a, glm::vec3 b, glm::vec3 size, int material, int bone, float blend) {
    SdfPart part;
    part.kind = kind;
    part.a = a;
    part.b = b;
    part.size = size;
    part.material = material;
    part.bone = bone;
    part.blend = blend;
    return part;
}

} // namespace

SdfPart Ellipsoid(glm::vec3 center, glm::vec3 radii, int material, int bone, float blend) {
    return MakePart(SdfPart::Kind::Ellipsoid, center, center, radii, material, bone, blend);
}

SdfPart Capsule(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int material, int bone, float blend) {
    return MakePart(SdfPart::Kind::Capsule, a, b, glm::vec3(radiusA, radiusB, 0.0f), material, bone, blend);
}

SdfPart Box(glm::vec3 center, glm::vec3 halfExtents, int material, int bone, float blend) {
    return MakePart(SdfPart::Kind::Box, center, center, halfExtents, material, bone, blend);
}

SdfPart& SdfModel::Add(SdfPart part) {
    // The returned reference lets the caller set further fields, but the next Add may move the
    // storage, so it must not be kept past that.
    parts_.push_back(std::move(part));
    return parts_.back();
}

float SdfModel::Distance(glm::vec3 p) const {
    // Starts as far-off empty space, so the first additive part comes through unchanged.
    float d = 1e9f;
    for (const SdfPart& part : parts_) {
        const float e = part.Distance(p);
        d = part.subtract ? SmoothSubtract(d, e, part.blend) : SmoothUnion(d, e, part.blend);
    }
    return d;
}

glm::vec3 SdfModel::Normal(glm::vec3 p) const {
    const float h = 0.02f;
    // Central differences along each axis. The usual division by 2h is left out because
    // normalising cancels it; where the gradient vanishes, straight up is returned.
    const glm::vec3 g(Distance(p + glm::vec3(h, 0, 0)) - Distance(p - glm::vec3(h, 0, 0)),
                      Distance(p + glm::vec3(0, h, 0)) - Distance(p - glm::vec3(0, h, 0)),
                      Distance(p + glm::vec3(0, 0, h)) - Distance(p - glm::vec3(0, 0, h)));
    const float length = glm::length(g);
    return length > 0 ? g / length : glm::vec3(0, 1, 0);
}

const SdfPart& SdfModel::NearestPart(glm::vec3 p) const {
    // Needs at least one part. A matching hollow returns at once, even when an additive part is
    // nearer; one with a negative material is passed over.
    const SdfPart* best = &parts_.front();
    float bestDistance = 1e9f;
    for (const SdfPart& part : parts_) {
        if (part.subtract) {
            // A carved hollow takes its own colour where the surface lies on it.
            if (std::fabs(part.Distance(p)) < 0.08f && part.material >= 0) return part;
            continue;
        }
        const float d = part.Distance(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = &part;
        }
    }
    return *best;
}

void SdfModel::BoneWeights(glm::vec3 p, float reach, int bones[4], float weights[4]) const {
    std::vector<float> distances;
    float nearest = 1e9f;
    for (const SdfPart& part : parts_) {
        // Carving parts get a huge distance so that they neither count as nearest nor pull on the
        // skin beside an additive part.
        distances.push_back(part.subtract ? 1e9f : part.Distance(p));
        nearest = std::min(nearest, distances.back());
    }
    std::map<int, float> byBone;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const float extra = distances[i] - nearest;
        // Parts of the same bone add up. With reach 0.5 and distances 0.1 and 0.2, the weights are
        // 1 and 0.8, which become about 0.56 and 0.44 if they are on different bones.
        if (extra < reach) byBone[parts_[i].bone] += 1.0f - extra / reach;
    }
    std::vector<std::pair<float, int>> ranked;
    for (const auto& [bone, weight] : byBone) ranked.emplace_back(weight, bone);
    // Heaviest first; ties by bone index (the sort is not stable, the output must not vary).
    std::sort(ranked.begin(), ranked.end(),
              [](auto& x, auto& y) { return x.first > y.first || (x.first == y.first && x.second < y.second); });
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
        bones[i] = i < static_cast<int>(ranked.size()) ? ranked[i].second : 0;
        weights[i] = i < static_cast<int>(ranked.size()) ? ranked[i].first : 0.0f;
        sum += weights[i];
    }
    // Rescales after the cut to four, so dropped bones leave no gap in the sum. With no influence
    // at all, bone 0 takes full weight.
    for (int i = 0; i < 4; ++i) weights[i] = sum > 0 ? weights[i] / sum : (i == 0 ? 1.0f : 0.0f);
}

} // namespace assetgen
