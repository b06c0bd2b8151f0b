// The camera: eye, target and up, clip distances, field of view and the depth switches.
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "Camera3D.h"
#include "Gfx.h"
#include "Kit3D.h"
#include "kit/Model.h"

namespace kit::camera {
namespace {

struct State {
    glm::vec3 eye{0.0f, 0.0f, -10.0f};
    glm::vec3 target{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float nearZ = 0.1f;
    float farZ = 1000.0f;
    float fovY = glm::radians(60.0f);
    bool useZ = true;
    bool writeZ = true;
};

State& Current() {
    static State state;
    return state;
}

float DrawTargetAspect() {
    int w = 0, h = 0;
    gfx::GetDrawTargetSize(&w, &h);
    // Without a draw target (logic-only runs) the canvas shape stands in.
    if (w <= 0 || h <= 0) return 1920.0f / 1080.0f;
    return float(w) / float(h);
}

} // namespace

glm::vec3 Eye() { return Current().eye; }

glm::mat4 View() {
    const State& s = Current();
    // The eye moves to the origin and looks along +z, which is the handedness Projection expects.
    return glm::lookAtLH(s.eye, s.target, s.up);
}

glm::mat4 Projection(float aspect) {
    const State& s = Current();
    // Depth runs from -1 at nearZ to 1 at farZ, and w comes out as the distance ahead of the eye,
    // which WorldToScreen relies on.
    return glm::perspectiveLH_NO(s.fovY, aspect, s.nearZ, s.farZ);
}

glm::mat4 ViewProjection() { return Projection(DrawTargetAspect()) * View(); }

bool UseZBuffer() { return Current().useZ; }
bool WriteZBuffer() { return Current().writeZ; }

void ApplyDepthState() {
    if (Current().useZ) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // GL writes no depth while the test is off, whatever this mask says; the mask also governs
    // depth clears.
    glDepthMask(Current().writeZ ? GL_TRUE : GL_FALSE);
}

} // namespace kit::camera

namespace kit {

int SetCamera(Vec3 eye, Vec3 target, Vec3 up) {
    glm::vec3 e(eye.x, eye.y, eye.z), t(target.x, target.y, target.z), u(up.x, up.y, up.z);
    glm::vec3 forward = t - e;
    // A degenerate view (target on the eye, up along the view) would fill the matrices with NaN.
    if (glm::dot(forward, forward) < 1e-12f || glm::length(glm::cross(forward, u)) < 1e-9f)
        return -1;
    // Stored only after the check, so a refused call leaves the previous view whole.
    auto& s = camera::Current();
    s.eye = e;
    s.target = t;
    s.up = u;
    return 0;
}

int SetCameraClip(float nearZ, float farZ) {
    // Negated comparisons, so that NaN is refused too.
    if (!(nearZ > 0.0f) || !(farZ > nearZ)) return -1;
    camera::Current().nearZ = nearZ;
    camera::Current().farZ = farZ;
    return 0;
}

int SetCameraFov(float fovYRadians) {
    // The upper limit stays below pi, where the tangent of half the angle has no finite value.
    if (!(fovYRadians > 0.0f && fovYRadians < 3.1f)) return -1;
    camera::Current().fovY = fovYRadians;
    return 0;
}

void SetDepthTestEnabled(bool on) { camera::Current().useZ = on; }
void SetDepthWriteEnabled(bool on) { camera::Current().writeZ = on; }

bool WorldToScreen(Vec3 world, float* x, float* y) {
    glm::vec4 clip = camera::ViewProjection() * glm::vec4(world.x, world.y, world.z, 1.0f);
    // Points level with the eye or behind it have w near zero or below; dividing by it would blow
    // up or mirror them onto the screen.
    if (clip.w <= 1e-6f) return false;
    int w = 0, h = 0;
    gfx::GetDrawTargetSize(&w, &h);
    if (w <= 0 || h <= 0) {
        w = 1920;
        h = 1080;
    }
    float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    if (x) *x = (ndcX * 0.5f + 0.5f) * float(w);
    // Screen y grows downward, hence the flip: at height 1080, ndcY 1 gives 0 and ndcY 0 gives
    // 540.
    if (y) *y = (0.5f - ndcY * 0.5f) * float(h);
    return true;
}

} // namespace kit

namespace kit::internal {
// Restores the depth switches along with the view; GL itself follows at the next ApplyDepthState.
void ResetCamera() { camera::Current() = camera::State{}; }
} // namespace kit::internal
