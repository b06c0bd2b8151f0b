// The model viewer: opens a .mv1 model, orbits it, plays its animations and shows the
// triangles collision sees.
//
//   modelviewer Model.mv1 [Anim.mv1 ...]        window: drag with the left button to orbit,
//                                               W/S zoom, Space next animation, C collision
//                                               triangles, L default light, Esc quits
//   modelviewer Model.mv1 [Anim.mv1 ...] --headless out.png [--no-collision]
//                                               a few frames without a display, the last saved
//
// Animation files are the game's way of keeping a character's moves apart from its mesh: their
// animations are attached to the model by node name, like the game does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/Testing.h"

namespace {

// Loads one model, gathers the animations of every file given, and renders the model from a camera
// orbiting the centre of its bounds. The code that owns the kit's start and shutdown hands one
// viewer object to either a fixed run of frames or an interactive loop. Both repeat the same
// cycle: process messages, advance the animation, draw, present. The collision triangles serve
// twice, once to size the camera at load and again each frame as the source of the overlay.
// Loading needs a running kit, so initialisation comes before it, and the viewer must have opened
// successfully before it is updated or drawn.
constexpr int kWidth = 1920, kHeight = 1080;
const kit::Color kText{230, 230, 230, 255};

// One playable animation: `source` is the handle of the model that holds it and `index` its number
// there. The pair is needed because numbering starts again at 0 in each source.
struct AnimRef {
    int source;
    int index;
};

struct Bounds {
    kit::Vec3 center;
    float radius = 1.0f;
};

// All triangles of the model in its current pose, through its collision information.
std::vector<kit::Triangle> CollisionTriangles(int model) {
    // The grid must be rebuilt before the query, since the query answers from the pose of the last
    // build. The huge sphere around the origin then takes in the whole model. If either call
    // fails, the list comes back empty.
    kit::BuildCollision(model, 32, 8, 32);
    kit::SphereHits hits;
    kit::QuerySphere(model, {0, 0, 0}, 1e7f, &hits);
    return hits.triangles;
}

// Box centre and half the box diagonal. Corners (0,0,0) and (2,4,4) give centre (1,2,2) and radius
// 3, as the diagonal is 6. An empty list keeps the default radius of 1.
Bounds Measure(const std::vector<kit::Triangle>& triangles) {
    Bounds b;
    if (triangles.empty()) return b;
    kit::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const kit::Triangle& t : triangles) {
        for (const kit::Vec3& p : t.p) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    b.center = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    float dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
    // The floor keeps the radius above 0 even if all points coincide; the near clip is derived
    // from it and SetCameraClip rejects 0.
    b.radius = std::max(0.5f * std::sqrt(dx * dx + dy * dy + dz * dz), 0.01f);
    return b;
}

// One pixel wide screen-space line as two triangles.
void AddLine(std::vector<kit::Vertex2D>& out, float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    // Too short to have a direction; dividing by its length would blow up the normal.
    if (len < 1e-3f) return;
    // Half a pixel to each side of the line. From (0,0) to (10,0) the normal is (0,0.5), so the
    // quad spans y -0.5 to 0.5.
    float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
    const kit::Color c{80, 255, 120, 200};
    kit::Vertex2D a{x1 + nx, y1 + ny, c}, b{x2 + nx, y2 + ny, c}, d{x1 - nx, y1 - ny, c},
        e{x2 - nx, y2 - ny, c};
    out.insert(out.end(), {a, b, e, a, e, d});
}

// Projects with the current camera, so SetCamera must have run for this frame. Each triangle drawn
// adds at most three edges of two triangles each, 18 vertices.
void DrawWireframe(const std::vector<kit::Triangle>& triangles) {
    std::vector<kit::Vertex2D> lines;
    for (const kit::Triangle& t : triangles) {
        float x[3], y[3];
        bool visible = true;
        // The projection stands left of && so that it runs for every corner; one corner behind the
        // camera drops the whole triangle.
        for (int k = 0; k < 3; ++k) visible = kit::WorldToScreen(t.p[k], &x[k], &y[k]) && visible;
        if (!visible) continue;
        for (int k = 0; k < 3; ++k) AddLine(lines, x[k], y[k], x[(k + 1) % 3], y[(k + 1) % 3]);
    }
    if (!lines.empty()) kit::DrawTriangles2D(lines.data(), int(lines.size() / 3), true);
}

class Viewer {
public:
    // Reads the arguments, loads the files and frames the model. The first plain argument is the
    // model and later ones are animation files. Returns false without a usable model; an animation
    // file that fails to load is only reported and skipped.
    bool Open(int argc, char** argv, const char** headlessOut) {
        std::vector<const char*> files;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--headless") == 0 && i + 1 < argc)
                *headlessOut = argv[++i];
            else if (std::strcmp(argv[i], "--no-collision") == 0)
                wireframe_ = false;
            else
                files.push_back(argv[i]);
        }
        if (files.empty()) return false;
        name_ = files[0];
        model_ = kit::LoadModel(files[0]);
        if (model_ == -1) {
            std::fprintf(stderr, "modelviewer: %s is missing or not a model\n", files[0]);
            return false;
        }
        for (const char* file : files) {
            // Compares pointers, not text: the model's own entry reuses its handle, so its
            // built-in animations head the list, followed by those of the other files in argument
            // order.
            int source = file == files[0] ? model_ : kit::LoadModel(file);
            if (source == -1) std::fprintf(stderr, "modelviewer: skipping %s\n", file);
            for (int i = 0; source != -1 && i < kit::GetAnimCount(source); ++i) anims_.push_back({source, i});
        }
        // Measured before Play, so the bounds come from the pose without an animation and stay
        // fixed while one plays.
        bounds_ = Measure(CollisionTriangles(model_));
        distance_ = bounds_.radius * 2.5f;
        kit::SetCameraClip(bounds_.radius * 0.01f, bounds_.radius * 20.0f);
        kit::SetAmbientLight({0.25f, 0.25f, 0.27f, 1});
        if (!anims_.empty()) Play(0);
        return true;
    }

    // Advances 30 animation units per second and restarts from 0 past the end. Does nothing while
    // no animation is attached.
    void Update(float seconds) {
        if (attach_ != -1) {
            time_ += seconds * 30.0f;
            float length = kit::GetAnimLength(anims_[size_t(current_)].source, anims_[size_t(current_)].index);
            if (time_ > length) time_ = 0;
            kit::SetAnimTime(model_, attach_, time_);
        }
    }

    void Orbit(float dx, float dy) {
        yaw_ += dx * 0.01f;
        // The limit stays just short of a quarter turn (about 1.571), where the view would run
        // along the up vector and SetCamera would refuse it.
        pitch_ = std::clamp(pitch_ + dy * 0.01f, -1.5f, 1.5f);
    }
    // Limits scale with the model. At the far limit its bounding sphere ends at 11 radii, inside
    // the far clip of 20.
    void Zoom(float factor) { distance_ = std::clamp(distance_ * factor, bounds_.radius * 0.2f, bounds_.radius * 10.0f); }
    void NextAnimation() {
        if (!anims_.empty()) Play((current_ + 1) % int(anims_.size()));
    }
    void ToggleWireframe() { wireframe_ = !wireframe_; }
    void ToggleLight() {
        light_ = !light_;
        kit::SetDefaultLightEnabled(light_);
    }

    void Draw() {
        kit::SetDrawTarget(kit::kCanvas);
        kit::SetClearColor({24, 26, 32, 255});
        kit::ClearDrawTarget();
        const kit::Vec3& c = bounds_.center;
        // Spherical coordinates around the centre: yaw 0 and pitch 0 put the eye straight out
        // along +z, and positive pitch raises it.
        kit::Vec3 eye{c.x + distance_ * std::cos(pitch_) * std::sin(yaw_), c.y + distance_ * std::sin(pitch_),
                      c.z + distance_ * std::cos(pitch_) * std::cos(yaw_)};
        kit::SetCamera(eye, c, {0, 1, 0});
        kit::DrawModel(model_);
        // Queried again each frame because the animation changes the pose. Drawn after the model,
        // as 2D lines on top of it.
        if (wireframe_) DrawWireframe(CollisionTriangles(model_));
        char line[512];
        std::snprintf(line, sizeof line, "%s   materials %d   animation %s   time %.1f",
                      name_.c_str(), kit::GetMaterialCount(model_), AnimationLabel().c_str(), time_);
        kit::SetFontSize(28);
        kit::DrawText(30, 30, line, kText, {0, 0, 0, 255});
        kit::DrawText(30, 70, "drag: orbit   W/S: zoom   Space: next animation   C: collision   L: light",
                      kText, {0, 0, 0, 255});
    }

private:
    // `index` must be valid in anims_. The old animation is detached first, so at most one is
    // attached at a time.
    void Play(int index) {
        if (attach_ != -1) kit::DetachAnim(model_, attach_);
        current_ = index;
        attach_ = kit::AttachAnim(model_, anims_[size_t(index)].index, anims_[size_t(index)].source, true);
        time_ = 0;
    }

    std::string AnimationLabel() const {
        if (anims_.empty()) return "none";
        const AnimRef& a = anims_[size_t(current_)];
        return std::to_string(current_ + 1) + "/" + std::to_string(anims_.size()) + " (" +
               std::to_string(int(kit::GetAnimLength(a.source, a.index))) + " long)";
    }

    std::string name_;
    int model_ = -1;
    std::vector<AnimRef> anims_;
    int current_ = 0;
    // Attachment handle from AttachAnim, -1 while there is none.
    int attach_ = -1;
    float time_ = 0;
    Bounds bounds_;
    float yaw_ = 0.6f, pitch_ = 0.35f, distance_ = 10;
    bool wireframe_ = true, light_ = true;
};

// Steps by a fixed 1/30 s, one animation unit per frame, so the saved picture does not depend on
// machine speed: the last of 20 frames shows time 20 if the animation is that long.
int RunHeadless(Viewer& viewer, const char* out) {
    for (int frame = 0; frame < 20; ++frame) {
        kit::ProcessMessages();
        viewer.Update(1.0f / 30.0f);
        viewer.Draw();
        kit::Present();
        kit::AdvanceVirtualClock(33);
    }
    int saved = kit::SaveCanvasPng(0, 0, kWidth, kHeight, out);
    if (saved != 0) std::fprintf(stderr, "modelviewer: could not write %s\n", out);
    return saved == 0 ? 0 : 1;
}

int RunWindow(Viewer& viewer) {
    int lastX = 0, lastY = 0, lastMs = kit::GetTimeMs();
    bool spaceWas = false, cWas = false, lWas = false;
    // True only on the frame a key goes down, so holding Space advances one animation rather than
    // one per frame.
    auto pressed = [](int key, bool& was) {
        bool down = kit::IsKeyDown(key), edge = down && !was;
        was = down;
        return edge;
    };
    while (kit::ProcessMessages() == 0 && !kit::IsKeyDown(kit::KEY_ESCAPE)) {
        int x = 0, y = 0;
        kit::GetMousePosition(&x, &y);
        if (kit::GetMouseButtons() & kit::MOUSE_LEFT) viewer.Orbit(float(x - lastX), float(y - lastY));
        // Updated even with the button up, so a new drag starts from the pointer's present place
        // without a jump.
        lastX = x;
        lastY = y;
        if (kit::IsKeyDown(kit::KEY_W)) viewer.Zoom(0.97f);
        if (kit::IsKeyDown(kit::KEY_S)) viewer.Zoom(1.03f);
        if (pressed(kit::KEY_SPACE, spaceWas)) viewer.NextAnimation();
        if (pressed(kit::KEY_C, cWas)) viewer.ToggleWireframe();
        if (pressed(kit::KEY_L, lWas)) viewer.ToggleLight();
        int now = kit::GetTimeMs();
        viewer.Update(float(now - lastMs) / 1000.0f);
        lastMs = now;
        viewer.Draw();
        kit::Present();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* headlessOut = nullptr;
    // Looked up ahead of Open because Init must already know whether to run headless, while Open
    // can load models only after Init.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0) headlessOut = argv[i + 1];
    kit::Config config;
    config.title = "Tavok model viewer";
    config.headless = headlessOut != nullptr;
    config.audio = false;
    kit::SetNextInitTestConfig({.virtualClock = headlessOut != nullptr, .loopbackAudio = false});
    if (kit::Init(config) != 0) {
        std::fprintf(stderr, "modelviewer: the kit could not start%s\n",
                     headlessOut ? "" : " (is there a display?); try --headless out.png");
        return 1;
    }
    Viewer viewer;
    int result = 1;
    if (viewer.Open(argc, argv, &headlessOut))
        result = headlessOut ? RunHeadless(viewer, headlessOut) : RunWindow(viewer);
    else
        std::fprintf(stderr, "usage: modelviewer Model.mv1 [Anim.mv1 ...] [--headless out.png "
                             "[--no-collision]]\n");
    kit::Shutdown();
    return result;
}
