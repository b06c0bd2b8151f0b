// Point and spot lights, the default directional light and the global ambient.
#include <algorithm>
#include <cmath>
#include <map>

#include "Handles.h"
#include "Kit3D.h"
#include "Lighting.h"
#include "kit/Light.h"
#include "kit/Testing.h"

namespace kit::lighting {
namespace {

// The default direction is already unit length and serves as the fallback when LoadSpotLight is
// given one that cannot be normalised. The colour starts white, so a light shines white until
// SetLightDiffuse changes it.
struct Light {
    LightType type = kPoint;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 color{1.0f};
    float range = 0.0f;
    float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float cosInner = 1.0f, cosOuter = 1.0f;
    bool enabled = true;
};

// ReleaseAllLights assigns a fresh State, so these initial values are also what a reset restores.
struct State {
    bool defaultLight = true;
    glm::vec3 ambient{0.02f, 0.02f, 0.025f};
    // Ordered by handle, so the first lights made are the ones kept past kMaxLights.
    std::map<int, Light> lights;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
State& Current() {
    static State state;
    return state;
}

// The default light shines down at 45 degrees along +x and +z, a plain key light for a viewer.
const glm::vec3 kDefaultDirection = glm::normalize(glm::vec3(1.0f, -1.0f, 1.0f));

// Null for a handle of another kind or a light already released. A std::map does not move its
// entries, so the pointer stays good until that light is erased or the whole state is replaced.
Light* Find(int handle) {
    if (handles::KindOf(handle) != handles::Kind::Light) return nullptr;
    auto it = Current().lights.find(handle);
    return it == Current().lights.end() ? nullptr : &it->second;
}

// One test covers all three components: an infinity or NaN in any of them survives the sum, and
// opposite infinities add up to NaN.
bool Finite(glm::vec3 v) { return std::isfinite(v.x + v.y + v.z); }

// A zero, tiny or non-finite vector yields the fallback, which avoids dividing by a length near
// zero. The fallback is returned as it is, so it must already be unit length.
glm::vec3 UnitOr(glm::vec3 v, glm::vec3 fallback) {
    float len = glm::length(v);
    return std::isfinite(len) && len > 1e-12f ? v / len : fallback;
}

int Add(const Light& light) {
    int handle = handles::New(handles::Kind::Light);
    Current().lights.emplace(handle, light);
    return handle;
}

// A negative range is stored as 0, while the three coefficients are stored as given.
void SetRangeAtten(Light& l, float range, float a0, float a1, float a2) {
    l.range = std::max(range, 0.0f);
    l.a0 = a0;
    l.a1 = a1;
    l.a2 = a2;
}

// Does not check for room: the caller must make sure that count is below kMaxLights. The type
// travels as a float in the w of the position.
void Append(LightSet& out, const Light& l) {
    int i = out.count++;
    out.position[i] = glm::vec4(l.position, float(l.type));
    out.direction[i] = l.direction;
    out.color[i] = l.color;
    out.attenuation[i] = glm::vec4(l.a0, l.a1, l.a2, l.range);
    out.cone[i] = glm::vec2(l.cosInner, l.cosOuter);
}

} // namespace

// Rebuilds the set from scratch, so out may hold an earlier result; entries from count onwards
// keep old values. The default light takes a slot too: with it on and 20 other lights enabled, it
// fills slot 0 and the 15 lowest handles fill the rest.
void Gather(LightSet& out) {
    const State& s = Current();
    out.count = 0;
    out.ambient = s.ambient;
    if (s.defaultLight) {
        Light sun;
        sun.type = kDirectional;
        sun.direction = kDefaultDirection;
        Append(out, sun);
    }
    for (const auto& [handle, light] : s.lights) {
        // Tested before each Append to keep the write inside the arrays. Disabled lights use no
        // slot, so turning one off makes room for a later one.
        if (out.count == kMaxLights) break;
        if (light.enabled) Append(out, light);
    }
}

} // namespace kit::lighting

namespace kit {

using lighting::Find;

void SetDefaultLightEnabled(bool on) { lighting::Current().defaultLight = on; }

void SetAmbientLight(ColorF color) {
    lighting::Current().ambient = glm::vec3(color.r, color.g, color.b);
}

int LoadPointLight(Vec3 position, float range, float a0, float a1, float a2) {
    lighting::Light l;
    l.type = lighting::kPoint;
    l.position = glm::vec3(position.x, position.y, position.z);
    if (!lighting::Finite(l.position)) return -1;
    lighting::SetRangeAtten(l, range, a0, a1, a2);
    return lighting::Add(l);
}

// A position that is not finite is refused before a handle is made; an unusable direction only
// falls back to the default.
int LoadSpotLight(Vec3 position, Vec3 direction, float outerAngle, float innerAngle, float range,
                  float a0, float a1, float a2) {
    lighting::Light l;
    l.type = lighting::kSpot;
    l.position = glm::vec3(position.x, position.y, position.z);
    if (!lighting::Finite(l.position)) return -1;
    l.direction = lighting::UnitOr(glm::vec3(direction.x, direction.y, direction.z), l.direction);
    float outer = std::clamp(outerAngle, 0.0f, 3.14159265f);
    // The inner angle cannot exceed the outer: outer 0.5 with inner 0.8 gives 0.5 for both. As
    // cosine falls from 0 to pi, cosInner is then never below cosOuter.
    float inner = std::clamp(innerAngle, 0.0f, outer);
    l.cosOuter = std::cos(outer);
    l.cosInner = std::cos(inner);
    lighting::SetRangeAtten(l, range, a0, a1, a2);
    return lighting::Add(l);
}

int SetLightEnabled(int handle, bool on) {
    lighting::Light* l = Find(handle);
    if (!l) return -1;
    l->enabled = on;
    return 0;
}

// Three results: 1 for on, 0 for off and -1 for an unknown handle, so the value must not be used
// directly as a bool.
int IsLightEnabled(int handle) {
    const lighting::Light* l = Find(handle);
    if (!l) return -1;
    return l->enabled ? 1 : 0;
}

int SetLightRangeAtten(int handle, float range, float a0, float a1, float a2) {
    lighting::Light* l = Find(handle);
    if (!l) return -1;
    lighting::SetRangeAtten(*l, range, a0, a1, a2);
    return 0;
}

// A position that is not finite returns -1 and leaves the light where it was.
int SetLightPosition(int handle, Vec3 position) {
    lighting::Light* l = Find(handle);
    glm::vec3 p(position.x, position.y, position.z);
    if (!l || !lighting::Finite(p)) return -1;
    l->position = p;
    return 0;
}

// A direction that cannot be normalised keeps the current one and still returns 0; only an unknown
// handle gives -1.
int SetLightDirection(int handle, Vec3 direction) {
    lighting::Light* l = Find(handle);
    if (!l) return -1;
    l->direction = lighting::UnitOr(glm::vec3(direction.x, direction.y, direction.z), l->direction);
    return 0;
}

int SetLightDiffuse(int handle, ColorF color) {
    lighting::Light* l = Find(handle);
    if (!l) return -1;
    l->color = glm::vec3(color.r, color.g, color.b);
    return 0;
}

int UnloadLight(int handle) { return internal::ReleaseLight(handle); }

// Any output pointer may be null to skip that value. The range comes back as stored, so one set as
// -5 reads as 0.
int GetLightRangeAtten(int handle, float* range, float* a0, float* a1, float* a2) {
    const lighting::Light* l = Find(handle);
    if (!l) return -1;
    if (range) *range = l->range;
    if (a0) *a0 = l->a0;
    if (a1) *a1 = l->a1;
    if (a2) *a2 = l->a2;
    return 0;
}

} // namespace kit

namespace kit::internal {

// The lookup comes first, so releasing a light twice returns -1 the second time and does not
// forget the handle again.
int ReleaseLight(int handle) {
    if (!lighting::Find(handle)) return -1;
    lighting::Current().lights.erase(handle);
    handles::Forget(handle);
    return 0;
}

// Handles are forgotten while the map still lists them. Replacing the state then also restores the
// default light and the ambient colour.
void ReleaseAllLights() {
    for (const auto& [handle, light] : lighting::Current().lights) handles::Forget(handle);
    lighting::Current() = lighting::State{};
}

} // namespace kit::internal
