// The ghost and the man: bodies modelled as signed distances, extracted as meshes, skinned to
// one named skeleton per character; each animation file carries the same node tree and one clip.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Generators.h"
#include "Gltf.h"
#include "Sdf.h"
#include "Skeleton.h"
#include "SurfaceNets.h"
#include "Synth.h"

namespace assetgen {

namespace {

// The game draws characters at 0.02: model units are world units times 50.
constexpr float kModelScale = 50.0f;

// Everything needed to write one character's files. The skeleton has to be filled in before the
// body, because the limbs and head are placed at its joints.
struct Character {
    std::string name;
    Skeleton skeleton;
    SdfModel body;
    // Body parts name a material by its index here and WriteModel makes one mesh per entry, so the
    // order has to agree with the BodyMaterials of the same character.
    std::vector<MaterialDesc> materials;
    // Box searched for the surface, in the same units as the body. It must enclose every part,
    // hair and skirt included, or the mesh is cut off at its sides.
    glm::vec3 lo{0.0f}, hi{0.0f};
    // Grid spacing of the surface extraction, in world units: fine enough for a face and
    // hands, coarse enough to keep the character under 15k triangles.
    float cell = 0.2f;
};

// --- Skeleton -----------------------------------------------------------------------------

// One humanoid bone tree; `s` scales the figure (1: the face at about 18 units).
Skeleton Humanoid(float s) {
    // Joints are absolute positions in the rest pose, not offsets from the parent. A parent is
    // added before its children because they need the index that Add returns. Body parts and clips
    // look bones up by these names, so a renamed bone has to be renamed there too.
    Skeleton k;
    const int hips = k.Add("Hips", -1, glm::vec3(0, 9.8f, 0) * s);
    const int spine = k.Add("Spine", hips, glm::vec3(0, 11.6f, 0) * s);
    const int chest = k.Add("Chest", spine, glm::vec3(0, 13.6f, 0) * s);
    const int neck = k.Add("Neck", chest, glm::vec3(0, 16.0f, 0) * s);
    k.Add("Head", neck, glm::vec3(0, 16.9f, 0) * s);
    for (int side = 0; side < 2; ++side) {
        // The left side is +x, with the face looking along -z.
        const float x = side == 0 ? 1.0f : -1.0f;
        const std::string tag = side == 0 ? "_L" : "_R";
        const int upper = k.Add("UpperArm" + tag, chest, glm::vec3(1.85f * x, 15.5f, 0) * s);
        const int fore = k.Add("ForeArm" + tag, upper, glm::vec3(2.2f * x, 12.6f, 0) * s);
        k.Add("Hand" + tag, fore, glm::vec3(2.4f * x, 10.1f, 0) * s);
        const int thigh = k.Add("Thigh" + tag, hips, glm::vec3(0.85f * x, 9.6f, 0) * s);
        const int shin = k.Add("Shin" + tag, thigh, glm::vec3(0.9f * x, 5.2f, 0) * s);
        k.Add("Foot" + tag, shin, glm::vec3(0.95f * x, 0.85f, 0) * s);
    }
    return k;
}

// --- Shapes shared by both bodies ---------------------------------------------------------

struct BodyMaterials {
    // Indices into Character::materials, so the shared shape code can dress either body.
    int skin, top, bottom, feet, eyes;
};

glm::vec3 Mirror(glm::vec3 v, float x) { return glm::vec3(v.x * x, v.y, v.z); }

// Limbs follow the skeleton's joints, so the skin weights line up with the bones.
void AddLimbs(Character& c, const BodyMaterials& m, float armRadius, float legRadius, bool sleeves) {
    const Skeleton& k = c.skeleton;
    for (int side = 0; side < 2; ++side) {
        const std::string tag = side == 0 ? "_L" : "_R";
        const int upper = k.Find("UpperArm" + tag), fore = k.Find("ForeArm" + tag), hand = k.Find("Hand" + tag);
        const int thigh = k.Find("Thigh" + tag), shin = k.Find("Shin" + tag), foot = k.Find("Foot" + tag);
        const auto joint = [&](int bone) { return k.Bones()[bone].joint; };
        // The upper arm ends at the radius with which the forearm begins, so the elbow has no
        // step: with armRadius 0.3 the arm runs 0.36, 0.3, then 0.24 at the wrist.
        c.body.Add(Capsule(joint(upper), joint(fore), armRadius * 1.2f, armRadius, sleeves ? m.top : m.skin, upper, 0.35f));
        c.body.Add(Capsule(joint(fore), joint(hand), armRadius, armRadius * 0.8f, sleeves ? m.top : m.skin, fore, 0.15f));
        // Carries the hand on in the forearm's direction. Its centre lies 0.6 past the wrist and
        // its long radius is also 0.6, so it begins about at the joint. The forearm and hand
        // joints must differ, or there is no direction to normalize.
        const glm::vec3 handDir = glm::normalize(joint(hand) - joint(fore));
        c.body.Add(Ellipsoid(joint(hand) + handDir * 0.6f, glm::vec3(0.17f, 0.6f, 0.34f), m.skin, hand, 0.15f));
        c.body.Add(Capsule(joint(thigh), joint(shin), legRadius * 1.35f, legRadius, m.bottom, thigh, 0.4f));
        c.body.Add(Capsule(joint(shin), joint(foot), legRadius * 0.95f, legRadius * 0.68f, m.bottom, shin, 0.2f));
        const glm::vec3 ankle = joint(foot);
        // The foot runs from under the ankle forward along -z. The small x term takes the ankle's
        // sign, so both feet turn slightly outward: 0.95 * 0.03 gives about 0.03.
        c.body.Add(Capsule(ankle + glm::vec3(0, -0.3f, 0.15f), ankle + glm::vec3(ankle.x * 0.03f, -0.55f, -1.15f), 0.3f,
                           0.24f, m.feet, foot, 0.2f));
    }
}

// Head, face and neck around the Head and Neck joints; the face looks along -z.
void AddHead(Character& c, const BodyMaterials& m, float s) {
    const Skeleton& k = c.skeleton;
    const int head = k.Find("Head"), neck = k.Find("Neck");
    const glm::vec3 h = k.Bones()[head].joint;
    c.body.Add(Capsule(k.Bones()[neck].joint + glm::vec3(0, 0, 0.05f), h + glm::vec3(0, 0.4f, 0), 0.42f * s, 0.4f * s,
                       m.skin, neck, 0.3f));
    c.body.Add(Ellipsoid(h + glm::vec3(0, 1.1f, -0.05f) * s, glm::vec3(0.95f, 1.2f, 1.05f) * s, m.skin, head, 0.0f));
    c.body.Add(Ellipsoid(h + glm::vec3(0, 0.45f, -0.35f) * s, glm::vec3(0.7f, 0.6f, 0.7f) * s, m.skin, head, 0.3f));
    c.body.Add(Ellipsoid(h + glm::vec3(0, 1.05f, -1.05f) * s, glm::vec3(0.16f, 0.3f, 0.22f) * s, m.skin, head, 0.1f));
    // Ears and eye sockets are written once for +x and mirrored for the other side.
    for (float x : {1.0f, -1.0f}) {
        c.body.Add(Ellipsoid(h + Mirror(glm::vec3(0.95f, 1.1f, 0.05f), x) * s, glm::vec3(0.12f, 0.32f, 0.22f) * s,
                             m.skin, head, 0.08f));
        SdfPart socket = Ellipsoid(h + Mirror(glm::vec3(0.36f, 1.35f, -0.98f), x) * s, glm::vec3(0.2f, 0.14f, 0.16f) * s,
                                   m.eyes, head, 0.08f);
        // Hollows the socket out of the face instead of adding a bulge.
        socket.subtract = true;
        c.body.Add(socket);
    }
}

// --- The ghost ----------------------------------------------------------------------------

Character Ghost() {
    Character c;
    c.name = "Ghost";
    c.skeleton = Humanoid(1.0f);
    const Skeleton& k = c.skeleton;
    c.materials = {{"Skin", {0.86f, 0.88f, 0.9f, 1}}, {"Hair", {0.025f, 0.025f, 0.03f, 1}},
                   {"Dress", {0.82f, 0.8f, 0.74f, 1}}, {"Eyes", {0.0f, 0.0f, 0.0f, 1}}};
    // Legs and feet use the skin material, and AddLimbs is called without sleeves below, so arms
    // and legs are bare; the dress parts are added here directly.
    const BodyMaterials m{0, 2, 0, 0, 3};
    const int hair = 1, dress = 2;
    const int hips = k.Find("Hips"), spine = k.Find("Spine"), chest = k.Find("Chest"), head = k.Find("Head");

    // A thin body under a ragged dress whose hem hangs to the shins.
    c.body.Add(Ellipsoid(glm::vec3(0, 14.5f, 0), glm::vec3(1.45f, 1.7f, 0.9f), dress, chest, 0.0f));
    c.body.Add(Ellipsoid(glm::vec3(0, 15.4f, 0), glm::vec3(1.55f, 0.55f, 0.72f), m.skin, chest, 0.4f));
    c.body.Add(Ellipsoid(glm::vec3(0, 12.4f, 0), glm::vec3(1.05f, 1.3f, 0.78f), dress, spine, 0.6f));
    c.body.Add(Ellipsoid(glm::vec3(0, 10.6f, 0), glm::vec3(1.3f, 1.1f, 0.92f), dress, hips, 0.6f));
    SdfPart skirt = Capsule(glm::vec3(0, 11.8f, 0), glm::vec3(0, 3.2f, 0.1f), 1.15f, 2.3f, dress, hips, 0.5f);
    // Taking the larger of d and hem - p.y keeps only what lies above the hem. The waves add up to
    // at most 1.15, so the edge wanders between 2.25 and 4.55. Their factors 7, 13 and 23 must
    // stay whole numbers, or the hem would jump where the angle wraps from pi to -pi, at the front
    // of the skirt.
    skirt.reshape = [](glm::vec3 p, float d) {
        const float angle = std::atan2(p.x, p.z);
        const float hem = 3.4f + 0.55f * std::sin(angle * 7.0f) + 0.35f * std::sin(angle * 13.0f + 1.3f) +
                          0.25f * std::sin(angle * 23.0f + 0.4f);
        return std::max(d, hem - p.y);
    };
    c.body.Add(skirt);
    AddLimbs(c, m, 0.3f, 0.42f, false);
    AddHead(c, m, 1.0f);

    // Long black hair: a shell over the skull that falls over the face, parted just enough
    // to show a sliver of it, and a long fall down the back.
    const glm::vec3 h = k.Bones()[head].joint;
    SdfPart shell = Ellipsoid(h + glm::vec3(0, 0.75f, 0.0f), glm::vec3(1.2f, 1.7f, 1.4f), hair, head, 0.0f);
    // `h` is captured by value because the function is kept in the body and runs long after
    // Ghost() has returned. fabs(d) - 0.1 turns the solid ellipsoid into a sheet 0.2 thick around
    // its surface, and the second term cuts it off at a ragged lower edge.
    shell.reshape = [h](glm::vec3 p, float d) {
        const float ragged = 0.25f * std::sin(p.x * 11.0f) + 0.15f * std::sin(p.x * 23.0f + 2.0f);
        float hairDistance = std::max(std::fabs(d) - 0.1f, h.y - 0.45f + ragged - p.y);
        // Opens a slit in the front of the sheet, below h.y + 1.6: points within 0.12 of x = 0.17
        // count as outside, so the gap runs from 0.05 to 0.29, a little off centre.
        if (p.z < -0.4f && p.y < h.y + 1.6f) hairDistance = std::max(hairDistance, 0.12f - std::fabs(p.x - 0.17f));
        return hairDistance;
    };
    c.body.Add(shell);
    // The fall down the back follows the chest, so it keeps hanging when the head bows.
    SdfPart back = Box(h + glm::vec3(0, -1.2f, 0.95f), glm::vec3(1.0f, 1.9f, 0.14f), hair, chest, 0.35f);
    back.reshape = [h](glm::vec3 p, float d) {
        return std::max(d, h.y - 3.0f + 0.4f * std::sin(p.x * 9.0f) + 0.2f * std::sin(p.x * 21.0f) - p.y);
    };
    c.body.Add(back);
    // Two tapering locks, one down each side of the face; they are tied to the head, so they swing
    // with it, unlike the fall at the back.
    for (float x : {1.0f, -1.0f})
        c.body.Add(Capsule(h + Mirror(glm::vec3(0.55f, 0.4f, -1.12f), x), h + Mirror(glm::vec3(0.62f, -2.4f, -1.0f), x),
                           0.3f, 0.16f, hair, head, 0.2f));
    // The hair shell tops out at 16.9 + 0.75 + 1.7 + 0.1 = 19.45, just under the 19.9 limit;
    // taller hair needs a larger box.
    c.lo = glm::vec3(-3.4f, -0.2f, -2.8f);
    c.hi = glm::vec3(3.4f, 19.9f, 2.8f);
    c.cell = 0.23f;   // the hair and the dress are double-sided sheets: a coarser grid
    return c;
}

// --- The man ------------------------------------------------------------------------------

Character Man() {
    Character c;
    c.name = "Man";
    // Scales the skeleton and the torso and head shapes alike; a shape that misses it would drift
    // off its joint. Hands and feet keep their fixed size in AddLimbs.
    const float s = 0.97f;
    c.skeleton = Humanoid(s);
    const Skeleton& k = c.skeleton;
    c.materials = {{"Skin", {0.78f, 0.6f, 0.5f, 1}},   {"Hair", {0.13f, 0.1f, 0.08f, 1}},
                   {"Shirt", {0.46f, 0.5f, 0.55f, 1}}, {"Trousers", {0.3f, 0.26f, 0.21f, 1}},
                   {"Shoes", {0.08f, 0.07f, 0.06f, 1}}, {"Eyes", {0.05f, 0.03f, 0.03f, 1}}};
    const BodyMaterials m{0, 2, 3, 4, 5};
    const int hair = 1;
    const int hips = k.Find("Hips"), spine = k.Find("Spine"), chest = k.Find("Chest"), head = k.Find("Head");

    c.body.Add(Ellipsoid(glm::vec3(0, 14.5f, 0) * s, glm::vec3(1.65f, 1.75f, 1.02f) * s, m.top, chest, 0.0f));
    c.body.Add(Ellipsoid(glm::vec3(0, 12.4f, 0.05f) * s, glm::vec3(1.38f, 1.3f, 0.98f) * s, m.top, spine, 0.6f));
    c.body.Add(Ellipsoid(glm::vec3(0, 10.5f, 0) * s, glm::vec3(1.42f, 1.05f, 0.95f) * s, m.bottom, hips, 0.5f));
    // A collar, and a shirt tail hanging loose over the belt.
    c.body.Add(Capsule(glm::vec3(0, 15.8f, 0.05f) * s, glm::vec3(0, 16.3f, 0.05f) * s, 0.62f * s, 0.5f * s, m.top, chest, 0.2f));
    c.body.Add(Ellipsoid(glm::vec3(0, 11.0f, 0.02f) * s, glm::vec3(1.46f, 0.42f, 1.0f) * s, m.top, hips, 0.15f));
    AddLimbs(c, m, 0.38f * s, 0.5f * s, true);
    AddHead(c, m, s);

    // Short hair over the crown and the back of the head.
    const glm::vec3 h = k.Bones()[head].joint;
    SdfPart cap = Ellipsoid(h + glm::vec3(0, 1.2f, 0.08f) * s, glm::vec3(1.03f, 1.22f, 1.13f) * s, hair, head, 0.05f);
    // Three cuts shape the hair: a sheet 0.18 thick, a sloping hairline, and a lower edge at h.y +
    // 0.75 * s. The hairline lies at z = -0.15 * s at height h.y + 1.75 * s and moves back 0.8 for
    // each 0.5 below that, so hair reaches forward only near the crown.
    cap.reshape = [h, s](glm::vec3 p, float d) {
        const float face = -(p.z + 0.15f * s) - (p.y - (h.y + 1.75f * s)) * 1.6f;   // keeps the face bare
        return std::max(std::max(std::fabs(d) - 0.09f, face), h.y + 0.75f * s - p.y);
    };
    c.body.Add(cap);
    c.lo = glm::vec3(-3.4f, -0.3f, -2.4f);
    c.hi = glm::vec3(3.4f, 19.4f, 2.4f);
    return c;
}

// --- Meshing and files ---------------------------------------------------------------------

RgbaImage GrimeTexture() {
    // Pale mottling with a few darker stains: worn cloth and unwashed skin under dim light.
    const int size = 64;
    // The fixed seed gives the same texture on every run.
    Random random(31);
    std::vector<float> value(size * size);
    for (float& v : value) v = random.Uniform();
    // The blur writes to a second array, so each average reads unblurred neighbours only.
    std::vector<float> smooth(value.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += value[((y + dy + size) % size) * size + (x + dx + size) % size];
            smooth[y * size + x] = sum / 9.0f;
        }
    RgbaImage image{size, size, std::vector<uint8_t>(size * size * 4)};
    for (int i = 0; i < size * size; ++i) {
        // An average of 0.5 gives 0.86, stored as 219; 0.2 would give 0.59 and is raised to 0.65,
        // while 0.8 is capped at 1. Blue is taken at 0.96 of the shade, which warms the grey
        // slightly.
        const float shade = std::clamp(0.86f + (smooth[i] - 0.5f) * 0.9f, 0.65f, 1.0f);
        const uint8_t byte = static_cast<uint8_t>(std::lround(shade * 255.0f));
        image.pixels[i * 4 + 0] = byte;
        image.pixels[i * 4 + 1] = byte;
        image.pixels[i * 4 + 2] = static_cast<uint8_t>(std::lround(shade * 0.96f * 255.0f));
        image.pixels[i * 4 + 3] = 255;
    }
    return image;
}

// The node tree every file of a character carries: a root, the bones, and the body node.
struct Tree {
    // Node indices in the file being built, -1 until AddTree sets them; `bones` is handed to the
    // skin and the animation channels as their joint nodes.
    int root = -1, body = -1;
    std::vector<int> bones;
};

// WriteModel and WriteAnimation both build their nodes here, so names and order agree between a
// character's files. Adding a node in only one of them would break that match.
Tree AddTree(GltfBuilder& gltf, const Character& c) {
    Tree tree;
    tree.root = gltf.AddNode(c.name);
    tree.bones = c.skeleton.AddNodes(gltf, tree.root, kModelScale);
    tree.body = gltf.AddNode(c.name + "Body", tree.root);
    return tree;
}

bool WriteModel(const Character& c, const std::string& path) {
    // The surface is extracted in the body's own units, and the scale of 50 is applied only when
    // vertices are stored. All later queries on the body therefore take the unscaled point.
    const SurfaceMesh surface = ExtractSurface([&](glm::vec3 p) { return c.body.Distance(p); }, c.lo, c.hi, c.cell);
    std::vector<MeshData> byMaterial(c.materials.size());
    // For each material, maps a surface vertex to its copy in that material's mesh, with -1 for
    // not copied yet. A vertex on the border of two materials gets a copy in each; elsewhere
    // triangles share one.
    std::vector<std::vector<int32_t>> remap(c.materials.size(), std::vector<int32_t>(surface.positions.size(), -1));
    for (size_t t = 0; t + 2 < surface.indices.size(); t += 3) {
        const uint32_t* tri = &surface.indices[t];
        const glm::vec3 centre =
            (surface.positions[tri[0]] + surface.positions[tri[1]] + surface.positions[tri[2]]) / 3.0f;
        // The triangle's centre picks one material for the whole triangle, so borders follow
        // triangle edges and no triangle is split.
        const int material = c.body.NearestPart(centre).material;
        MeshData& mesh = byMaterial[material];
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t v = tri[corner];
            if (remap[material][v] < 0) {
                const glm::vec3 p = surface.positions[v];
                // Must be read before the push_back below: the current size is the index the new
                // vertex is about to get.
                remap[material][v] = static_cast<int32_t>(mesh.positions.size());
                mesh.positions.push_back(p * kModelScale);
                // The normal comes from the distance field at the point, not from the triangles,
                // so copies of a border vertex get equal normals and shade without a seam.
                mesh.normals.push_back(c.body.Normal(p));
                // Texture coordinates come straight from the position and run far outside 0 to 1:
                // a point at height 18 gets v = -10.8. The texture repeats over the body, so it
                // has to tile.
                mesh.uvs.emplace_back((p.x + p.z) * 0.6f, -p.y * 0.6f);
                int bones[4];
                float weights[4];
                c.body.BoneWeights(p, 0.45f, bones, weights);
                mesh.joints.emplace_back(bones[0], bones[1], bones[2], bones[3]);
                mesh.weights.emplace_back(weights[0], weights[1], weights[2], weights[3]);
            }
            mesh.indices.push_back(static_cast<uint32_t>(remap[material][v]));
        }
    }
    GltfBuilder gltf;
    const Tree tree = AddTree(gltf, c);
    const int texture = gltf.AddTexture(GrimeTexture());
    const int skin = gltf.AddSkin(c.name + "Skin", tree.bones, c.skeleton.InverseBindMatrices(kModelScale));
    gltf.SetNodeSkin(tree.body, skin);
    for (size_t i = 0; i < c.materials.size(); ++i) {
        // A copy, since the character is const. All materials share the one grime texture and
        // differ by colour.
        MaterialDesc material = c.materials[i];
        material.texture = texture;
        const int index = gltf.AddMaterial(material);
        gltf.AddPrimitive(tree.body, byMaterial[i], index);
    }
    return gltf.WriteGlb(path);
}

// Writes no mesh: just the node tree and one clip whose channels drive the nodes in tree.bones.
bool WriteAnimation(const Character& c, const Clip& clip, const std::string& path) {
    GltfBuilder gltf;
    const Tree tree = AddTree(gltf, c);
    gltf.AddAnimation(clip.name, c.skeleton.Channels(clip, tree.bones, kModelScale));
    return gltf.WriteGlb(path);
}

// --- Clips ---------------------------------------------------------------------------------

// Builds poses from bone names.
class Poser {
public:
    // Keeps a reference only, so the skeleton must outlive the Poser.
    explicit Poser(const Skeleton& skeleton) : skeleton_(skeleton) {}
    // Angles are in degrees, one vector per named bone. Names have to match those given in
    // Humanoid, and a name listed twice keeps its last value.
    Pose operator()(std::initializer_list<std::pair<const char*, glm::vec3>> rotations,
                    glm::vec3 rootOffset = glm::vec3(0.0f)) const {
        Pose pose;
        for (const auto& [name, degrees] : rotations) pose.degrees[skeleton_.Find(name)] = degrees;
        pose.rootOffset = rootOffset;
        return pose;
    }

private:
    const Skeleton& skeleton_;
};

// A looping clip sampled from a pose function of the phase (0..2 pi); first and last keys
// match, so the loop has no jump.
Clip LoopClip(const std::string& name, float seconds, int keys, const std::function<Pose(float)>& at) {
    // Makes keys + 1 samples; `keys` must be above 0. With 12 keys over 3 seconds, key 3 falls at
    // 0.75 s with phase pi / 2. For the last key, i % keys returns the phase to exactly 0 rather
    // than a rounded 2 pi, so it repeats the first pose. Pose functions should use whole multiples
    // of the phase, or the loop would jump.
    Clip clip{name, {}, {}};
    for (int i = 0; i <= keys; ++i) {
        const float t = seconds * static_cast<float>(i) / keys;
        clip.times.push_back(t);
        clip.poses.push_back(at(static_cast<float>(2 * kPi) * (i % keys) / keys));
    }
    return clip;
}

// Each pair holds the file name without extension, then the clip; the clip's own name inside the
// file is shorter.
std::vector<std::pair<std::string, Clip>> GhostClips(const Skeleton& k) {
    // The lambdas below capture P by reference; that works because LoopClip calls them before it
    // returns and keeps only the poses.
    const Poser P(k);
    std::vector<std::pair<std::string, Clip>> clips;
    clips.emplace_back("GhostIdle", LoopClip("Idle", 3.0f, 12, [&](float a) {
        const float s = std::sin(a), c = std::cos(a);
        return P({{"Hips", {0, 0, 2 * s}}, {"Spine", {-3, 0, -1.5f * s}}, {"Head", {-8 + 2 * c, 0, 4 * s}},
                  {"UpperArm_L", {2 * c, 0, 2 + s}}, {"UpperArm_R", {2 * c, 0, -2 - s}}});
    }));
    clips.emplace_back("GhostWalk", LoopClip("Walk", 2.4f, 16, [&](float a) {
        const float s = std::sin(a);
        // The bend runs from 0 to 28 degrees and never goes negative, so a knee folds one way
        // only. The right leg is half a cycle behind the left. The root offset below dips by up to
        // 0.24 twice per cycle, lowest when the thighs are furthest apart.
        const float bendL = 14 * (1 + std::sin(a + 1.2f)), bendR = 14 * (1 + std::sin(a + 1.2f + float(kPi)));
        return P({{"Thigh_L", {20 * s, 0, 0}}, {"Thigh_R", {-20 * s, 0, 0}}, {"Shin_L", {-bendL, 0, 0}},
                  {"Shin_R", {-bendR, 0, 0}}, {"Foot_L", {8 * std::cos(a), 0, 0}}, {"Foot_R", {-8 * std::cos(a), 0, 0}},
                  {"Hips", {0, 0, 3 * s}}, {"Spine", {-6, 0, -2 * s}}, {"Head", {-14 + 4 * std::sin(2 * a), 0, 6 * s}},
                  {"UpperArm_L", {-6 * s, 0, 3}}, {"UpperArm_R", {6 * s, 0, -3}}, {"ForeArm_L", {6, 0, 0}},
                  {"ForeArm_R", {6, 0, 0}}},
                 glm::vec3(0, -0.12f * (1 - std::cos(2 * a)), 0));
    }));
    clips.emplace_back("GhostSad", LoopClip("Sad", 2.0f, 40, [&](float a) {
        // The shake makes 10 swings over 40 keys, four keys each, so it is sampled at 0, 1, 0 and
        // -1. With 20 keys every sample would fall on a zero and the trembling would vanish.
        const float shake = std::sin(10 * a), sob = std::sin(2 * a);
        return P({{"Head", {-40 + 2 * sob, 0, 3 * shake}}, {"Neck", {-15, 0, 0}}, {"Chest", {-12 + 3 * sob, 0, 1.5f * shake}},
                  {"Spine", {-6, 0, 0}}, {"UpperArm_L", {28, 0, -10 + shake}}, {"UpperArm_R", {28, 0, 10 - shake}},
                  {"ForeArm_L", {75 + 2 * shake, 0, 0}}, {"ForeArm_R", {75 - 2 * shake, 0, 0}},
                  {"Hand_L", {15, 0, 0}}, {"Hand_R", {15, 0, 0}}});
    }));
    clips.emplace_back("GhostMove", LoopClip("Move", 2.0f, 12, [&](float a) {
        // The same wave lifts the root to between 0.2 and 0.5 above its rest height, so the ghost
        // floats throughout, and moves the arms in opposite directions.
        const float s = std::sin(a);
        return P({{"UpperArm_L", {82 + 4 * s, 0, -8}}, {"UpperArm_R", {82 - 4 * s, 0, 8}}, {"ForeArm_L", {6, 0, 0}},
                  {"ForeArm_R", {6, 0, 0}}, {"Hand_L", {12, 0, 0}}, {"Hand_R", {12, 0, 0}}, {"Spine", {-8, 0, 0}},
                  {"Head", {-6 + 3 * s, 0, 0}}, {"Thigh_L", {-6, 0, 0}}, {"Thigh_R", {-4, 0, 0}}, {"Shin_L", {-12, 0, 0}},
                  {"Shin_R", {-9, 0, 0}}, {"Foot_L", {-30, 0, 0}}, {"Foot_R", {-28, 0, 0}}},
                 glm::vec3(0, 0.35f + 0.15f * s, 0));
    }));
    return clips;
}

// The man on his knees, hands over his face, sobbing; `sob` in -1..1.
Pose Kneeling(const Poser& P, float sob, float sway) {
    // Shared by the crying loop and the first key of dying. The knee joint rests at 5.2 * 0.97,
    // about 5.04, so lowering the root by 4.55 leaves it roughly 0.5 above the floor, close to the
    // leg's radius.
    return P({{"Thigh_L", {10, 0, 4}}, {"Thigh_R", {10, 0, -4}}, {"Shin_L", {-100, 0, 0}}, {"Shin_R", {-100, 0, 0}},
              {"Foot_L", {-75, 0, 0}}, {"Foot_R", {-75, 0, 0}}, {"Spine", {-22 + 2 * sob, 0, sway}},
              {"Chest", {-14 + 4 * sob, 0, 0}}, {"Head", {-28 + 3 * sob, 0, 2 * sway}}, {"Neck", {-8, 0, 0}},
              {"UpperArm_L", {30, 0, -16}}, {"UpperArm_R", {30, 0, 16}}, {"ForeArm_L", {135, 0, -12}},
              {"ForeArm_R", {135, 0, 12}}, {"Hand_L", {10, 0, 0}}, {"Hand_R", {10, 0, 0}}},
             glm::vec3(0, -4.55f, 0.1f * sob));
}

std::vector<std::pair<std::string, Clip>> ManClips(const Skeleton& k) {
    const Poser P(k);
    std::vector<std::pair<std::string, Clip>> clips;
    clips.emplace_back("ManCrying", LoopClip("Crying", 3.0f, 24, [&](float a) {
        // The weights 0.7 and 0.3 add up to 1, which keeps the sob within the range Kneeling
        // expects. At phase 0 both sob and sway are 0, the same pose that opens the dying clip.
        return Kneeling(P, std::sin(2 * a) * 0.7f + 0.3f * std::sin(6 * a), std::sin(a));
    }));
    // Dying: a convulsion, then he pitches forward and lies face down.
    Clip dying{"Dying", {0.0f, 0.35f, 0.9f, 1.45f, 1.75f, 2.1f}, {}};
    // Poses pair with the six times above by position, so six must be pushed, in time order.
    dying.poses.push_back(Kneeling(P, 0, 0));   // where the crying loop starts
    dying.poses.push_back(P({{"Thigh_L", {10, 0, 4}}, {"Thigh_R", {10, 0, -4}}, {"Shin_L", {-100, 0, 0}},
                             {"Shin_R", {-100, 0, 0}}, {"Foot_L", {-75, 0, 0}}, {"Foot_R", {-75, 0, 0}},
                             {"Spine", {-4, 0, 0}}, {"Chest", {6, 0, 0}}, {"Head", {24, 0, 0}},
                             {"UpperArm_L", {20, 0, 12}}, {"UpperArm_R", {20, 0, -12}}, {"ForeArm_L", {35, 0, 0}},
                             {"ForeArm_R", {35, 0, 0}}},
                            glm::vec3(0, -4.4f, 0)));
    dying.poses.push_back(P({{"Hips", {-45, 0, 4}}, {"Thigh_L", {40, 0, 4}}, {"Thigh_R", {40, 0, -4}},
                             {"Shin_L", {-95, 0, 0}}, {"Shin_R", {-95, 0, 0}}, {"Foot_L", {-60, 0, 0}},
                             {"Foot_R", {-60, 0, 0}}, {"Spine", {-10, 0, 0}}, {"Head", {-10, 0, 8}},
                             {"UpperArm_L", {60, 0, 10}}, {"UpperArm_R", {60, 0, -10}}, {"ForeArm_L", {20, 0, 0}},
                             {"ForeArm_R", {20, 0, 0}}},
                            glm::vec3(0, -5.6f, -1.2f)));
    // Pitching the hips by -88 degrees lays the body almost flat. They rest at 9.8 * 0.97, about
    // 9.5, so the -8.2 offset leaves them some 1.3 above the floor; a change to the man's scale
    // would call for a new offset.
    const Pose lying = P({{"Hips", {-88, 0, 3}}, {"Thigh_L", {2, 0, 6}}, {"Thigh_R", {-2, 0, -5}},
                          {"Shin_L", {-6, 0, 0}}, {"Shin_R", {-10, 0, 0}}, {"Foot_L", {-50, 0, 0}},
                          {"Foot_R", {-45, 0, 0}}, {"Head", {8, 70, 0}}, {"UpperArm_L", {20, 0, 35}},
                          {"UpperArm_R", {10, 0, -20}}, {"ForeArm_L", {25, 0, 0}}, {"ForeArm_R", {10, 0, 0}}},
                         glm::vec3(0, -8.2f, -4.5f));
    // The body lands at 1.45 s, is 0.35 higher at 1.75 s and is down again at 2.1 s. Ending on
    // `lying` means a held last frame shows him at rest.
    Pose bounce = lying;
    bounce.rootOffset.y += 0.35f;
    dying.poses.push_back(lying);
    dying.poses.push_back(bounce);
    dying.poses.push_back(lying);
    clips.emplace_back("ManDying", dying);
    return clips;
}

// `dir` has to end with a slash, since file names are simply appended. The contents are written as
// GLB under the .mv1 extension.
bool WriteCharacter(const Character& c, const std::vector<std::pair<std::string, Clip>>& clips,
                    const std::string& dir) {
    bool ok = WriteModel(c, dir + c.name + "Model.mv1");
    // The write stands before && so that one failure doesn't skip the remaining clips; `ok` still
    // stays false once any file has failed.
    for (const auto& [file, clip] : clips) ok = WriteAnimation(c, clip, dir + file + ".mv1") && ok;
    return ok;
}

} // namespace

bool BuildCharacters(const std::string& root) {
    const Character ghost = Ghost();
    const Character man = Man();
    bool ok = WriteCharacter(ghost, GhostClips(ghost.skeleton), root + "/Assets/Chara/Ghost/");
    // As with the clips, the man is written even if the ghost failed, and the result is true only
    // if every file was written.
    ok = WriteCharacter(man, ManClips(man.skeleton), root + "/Assets/Chara/Man/") && ok;
    return ok;
}

} // namespace assetgen
