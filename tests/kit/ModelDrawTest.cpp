// Drawing models and billboards, read back as pixels: handedness, material colours, textures,
// depth switches and user shaders.
#include <fstream>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "HeadlessKit.h"
#include "ModelFixture.h"

namespace {

using namespace kittest;

// Draws small test models, billboards and shaders into an off-screen target of 160 x 90 and judges
// them by the pixels read back. The fixture starts the kit, makes that target current, turns the
// default light off and puts the camera at the origin looking along +z, so a test only adds its
// models and draws. Most models are squares that glow by themselves, which makes their colour
// independent of lighting. Kit state such as depth switches, blend mode and render quality carries
// over between draws within a test, so the order of calls matters. Reading a screen also completes
// a world still held at reduced scale.
constexpr int kW = 160, kH = 90;

// A square of side 2 * half facing the axis it sits on, drawn by its emissive colour alone.
modeltest::Gltf GlowingSquare(glm::vec3 center, glm::vec3 right, glm::vec3 up, float half,
                              glm::vec3 emissive = glm::vec3(1.0f)) {
    // The base colour is black, so lights and ambient add nothing and a pixel shows the emissive
    // colour. right and up must be unit vectors for half to be half the side.
    modeltest::Gltf g;
    std::vector<glm::vec3> p;
    // The corners run round the square from lower left, in the order kSquareIndices expects; the
    // texture test lists its UVs in this same order.
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        p.push_back(center + (right * c.x + up * c.y) * half);
    g.Mesh(g.Node("Square"), p, modeltest::kSquareIndices, g.Material({0, 0, 0, 1}, emissive));
    return g;
}

// A square across z = depth in front of a camera at the origin looking along +z.
int FacingSquare(float depth, float half, glm::vec3 emissive) {
    // At depth 10 a world unit is about 7.8 pixels of the target, so a half of 2 gives a square
    // about 31 pixels wide around the centre. At depth 20 the scale is half that.
    return modeltest::Load(GlowingSquare({0, 0, depth}, {1, 0, 0}, {0, 1, 0}, half, emissive));
}

// Encodes tightly packed RGBA rows as an in-memory PNG; rgba must hold w * h * 4 bytes.
std::vector<uint8_t> Png(int w, int h, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            // Appending rather than assigning keeps the result whole however many pieces the
            // writer hands over.
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

class ModelDraw : public HeadlessKit {
protected:
    void SetUp() override {
        HeadlessKit::SetUp();
        screen = kit::LoadScreen(kW, kH, false);
        // Handle -1 means the screen was not made; the fatal check then keeps the test body from
        // running.
        ASSERT_NE(screen, -1);
        kit::SetDefaultLightEnabled(false);
        kit::SetCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        // Leaves the screen as the current draw target, so a test may draw at once.
        Clear();
    }

    // Also has to empty the depth, or squares from an earlier draw would hide later ones at a
    // greater distance. It selects the target again because some tests draw to the canvas in
    // between.
    void Clear() {
        kit::SetDrawTarget(screen);
        kit::SetClearColor({0, 0, 0, 255});
        kit::ClearDrawTarget();
    }

    // Every square on the view axis covers this pixel, (80, 45), so one sample tells which draw
    // won. Each call reads the screen again, so it reflects the draws made so far.
    Rgba Centre() { return ReadScreen(screen).At(kW / 2, kH / 2); }

    int screen = -1;
};

// With y up and the view along +x, a left-handed camera has -z on its right. The square 5 units
// that way at depth 10 lands about 39 pixels right of the centre, near x = 119; a right-handed
// view would mirror it to the left half.
TEST_F(ModelDraw, LeftHandedCameraShowsNegativeZOnTheRightWhenLookingAlongX) {
    int model = modeltest::Load(GlowingSquare({10, 0, -5}, {0, 0, 1}, {0, 1, 0}, 1));
    kit::SetCamera({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(kit::DrawModel(model), 0);
    Picture p = ReadScreen(screen);
    // Counting lit pixels per half catches a mirrored image even when the projection below agrees
    // with itself, since drawing and WorldToScreen are checked separately.
    int left = 0, right = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (p.At(x, y).r > 128) (x < kW / 2 ? left : right)++;
    EXPECT_GT(right, 20);
    EXPECT_EQ(left, 0);
    float sx = 0, sy = 0;
    ASSERT_TRUE(kit::WorldToScreen({10, 0, -5}, &sx, &sy));
    EXPECT_GT(sx, kW / 2 + 10);
    EXPECT_NEAR(sy, kH / 2, 0.5f);
    EXPECT_FALSE(kit::WorldToScreen({-10, 0, 0}, &sx, &sy)) << "behind the camera";
}

TEST_F(ModelDraw, RefusedCameraSettingsReturnMinusOneAndKeepTheView) {
    int model = FacingSquare(10, 1, {1, 0, 0});
    const struct {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        int (*call)();
    } refused[] = {
        {"eye on the target", [] { return kit::SetCamera({0, 0, 0}, {0, 0, 0}, {0, 1, 0}); }},
        {"up along the view", [] { return kit::SetCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 1}); }},
        {"near clip of 0", [] { return kit::SetCameraClip(0, 100); }},
        {"far before near", [] { return kit::SetCameraClip(5, 2); }},
        {"field of view of 0", [] { return kit::SetCameraFov(0); }},
    };
    // The camera is not set again between cases, so a refused call that still changed something
    // would show in its own draw or a later one.
    for (const auto& c : refused) {
        EXPECT_EQ(c.call(), -1) << c.name;
        Clear();
        kit::DrawModel(model);
        EXPECT_GT(Centre().r, 128) << c.name << ": the square stays in view";
    }
}

TEST_F(ModelDraw, MaterialColourSetsTheGlowOfThatInstanceOnly) {
    int master = FacingSquare(10, 2, glm::vec3(0.0f));
    int copy = kit::LoadModelInstance(master);
    EXPECT_EQ(kit::SetMaterialColor(master, 0, {1, 1, 1, 1}), 0);
    // The model has a single material, so index 1 is out of range and must be refused.
    EXPECT_EQ(kit::SetMaterialColor(master, 1, {1, 1, 1, 1}), -1);
    kit::DrawModel(copy);
    EXPECT_LT(Centre().r, 12) << "the copy keeps the file's colour";
    // Drawn without a clear over the copy at the same depth: with the depth test on, equal depth
    // has to pass for this to show.
    kit::DrawModel(master);
    EXPECT_TRUE(Near(Centre(), {255, 255, 255, 255}));
    // 0.8 * 255 = 204. The alpha of 0.8 must not blend: over the white left by the last draw that
    // would give about 214, outside the tolerance of 2.
    kit::SetMaterialColor(master, 0, {0.8f, 0.8f, 0.8f, 0.8f});
    kit::DrawModel(master);
    EXPECT_TRUE(Near(Centre(), {204, 204, 204, 255}, 2)) << Centre();
}

// A PNG that a second file holds too is shared with the first while both are loaded; the
// second keeps its texture when the first is let go.
TEST_F(ModelDraw, EmbeddedPngTexturesTheModelAndABrokenOneIsDropped) {
    // Left half red, right half green, across a square seen straight on.
    const std::vector<uint8_t> png =
        Png(4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    auto texturedSquare = [](std::vector<uint8_t> bytes) {
        modeltest::Gltf g = GlowingSquare({0, 0, 10}, {1, 0, 0}, {0, 1, 0}, 4, glm::vec3(0.0f));
        // White base colour and no glow, together with the full white ambient set below, let the
        // texture's colours reach the screen unchanged.
        g.m.materials[0].pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
        std::vector<glm::vec2> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        g.m.meshes[0].primitives[0].attributes["TEXCOORD_0"] = g.Floats(uvs, TINYGLTF_TYPE_VEC2);
        // The accessor is only a way to get the PNG bytes into the buffer; the image refers to its
        // buffer view and the accessor itself is not used again.
        int view = g.m.accessors[size_t(g.Accessor(bytes.data(), bytes.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                   TINYGLTF_TYPE_SCALAR, bytes.size()))]
                       .bufferView;
        tinygltf::Image image;
        image.bufferView = view;
        image.mimeType = "image/png";
        g.m.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = 0;
        g.m.textures.push_back(texture);
        g.m.materials[0].pbrMetallicRoughness.baseColorTexture.index = 0;
        return modeltest::Load(g);
    };
    kit::SetAmbientLight({1, 1, 1, 1});
    auto expectDrawn = [&](int model, bool textured, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(model, -1);
        Clear();
        kit::DrawModel(model);
        Picture p = ReadScreen(screen);
        // The square spans about 31 pixels each side of the centre, so 20 pixels out is u of about
        // 0.18 and 0.82. Both lie well inside one colour's two texels, and filtering cannot mix
        // red with green there.
        Rgba left = p.At(kW / 2 - 20, kH / 2), right = p.At(kW / 2 + 20, kH / 2);
        if (!textured) {
            // White is the bare base colour: the model must still load and draw when its picture
            // cannot be decoded.
            EXPECT_TRUE(Near(left, {255, 255, 255, 255}, 2)) << left;
        } else {
            EXPECT_TRUE(Near(left, {255, 0, 0, 255}, 2)) << left;
            EXPECT_TRUE(Near(right, {0, 255, 0, 255}, 2)) << right;
        }
    };
    const int first = texturedSquare(png);
    expectDrawn(first, true, "whole");
    std::vector<uint8_t> broken = png;
    // Half the bytes leave the PNG cut off before its image data is complete.
    broken.resize(broken.size() / 2);
    expectDrawn(texturedSquare(broken), false, "broken");
    const int second = texturedSquare(png);
    expectDrawn(second, true, "the same PNG in a second file");
    // The second model is drawn again after this, which would fail if the shared texture went with
    // the first owner.
    EXPECT_EQ(kit::UnloadHandle(first), 0);
    expectDrawn(second, true, "the second once the first is let go");
    expectDrawn(texturedSquare(png), true, "loaded again after that");
}

TEST_F(ModelDraw, SkinnedMeshIsDrawnInItsCurrentPose) {
    int model = modeltest::Load(modeltest::SkinnedArm({{-1, 9, 0}, {1, 9, 0}, {1, 11, 0}, {-1, 11, 0}},
                                                      modeltest::kSquareIndices, {1, 1, 1, 1}, true));
    int attach = kit::AttachAnim(model, 0, model, true);
    kit::SetCamera({0, 10, -20}, {0, 10, 0}, {0, 1, 0});
    float sx = 0, sy = 0;
    // Projected after SetCamera, since the result depends on the view. The point is 5 units, about
    // 20 pixels, to the right, while the square is only about 8 pixels wide, so the two sample
    // points never lie in it together.
    kit::WorldToScreen({5, 10, 0}, &sx, &sy);
    for (float time : {0.0f, 30.0f}) {
        kit::SetAnimTime(model, attach, time);
        // Without this the square of the previous pose would stay in the picture and both samples
        // would be bright.
        Clear();
        kit::DrawModel(model);
        Picture p = ReadScreen(screen);
        bool moved = time > 0;
        EXPECT_EQ(p.At(kW / 2, kH / 2).r > 128, !moved) << time;
        EXPECT_EQ(p.At(int(sx), int(sy)).r > 128, moved) << time;
    }
}

TEST_F(ModelDraw, DepthSwitches) {
    int nearRed = FacingSquare(10, 2, {1, 0, 0});
    // Large enough to cover the centre from twice the distance, and drawn second, so only the
    // depth rules decide which colour stays.
    int farGreen = FacingSquare(20, 8, {0, 1, 0});
    struct Case {
        const char* name;
        bool use, write;
        Rgba expected;
    };
    for (Case c : {Case{"depth on: the near square hides the far one", true, true, {255, 0, 0, 255}},
                   Case{"depth off: the last draw wins", false, true, {0, 255, 0, 255}},
                   Case{"no depth writes: the far square is not held back", true, false, {0, 255, 0, 255}}}) {
        // Runs before the switches change, so it works under those of the previous case. The third
        // case needs the depth of the first gone, or the far square would fail its test against
        // it.
        Clear();
        kit::SetDepthTestEnabled(c.use);
        kit::SetDepthWriteEnabled(c.write);
        kit::DrawModel(nearRed);
        kit::DrawModel(farGreen);
        EXPECT_TRUE(Near(Centre(), c.expected)) << c.name << " " << Centre();
    }
}

// Adds loading of shader sources given as text, by way of temporary files, because the kit's
// loaders take paths.
class UserShaders : public ModelDraw {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = ::testing::TempDir() + name;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << text;
        return path;
    }

    int Shader(bool vertex, const std::string& text) {
        // Each call overwrites the same file per stage, so a source lasts on disk only until the
        // next call for that stage. Returns the loader's handle, or -1 when it refuses the source.
        std::string path = Write(vertex ? "user.vs" : "user.ps", text);
        return vertex ? kit::LoadVertexShader(path.c_str()) : kit::LoadPixelShader(path.c_str());
    }
};

// The attribute location and uniform names are the link to the kit: it supplies positions at
// location 0 and both matrices by name.
const char* kPassVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_world;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * u_world * vec4(a_position, 1.0); }
)";
// Ignores material and light, so blue on a red square proves that the user's shader ran.
const char* kBluePixel = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 1.0, 1.0); }
)";

TEST_F(UserShaders, SelectedPairDrawsAndAMissingOneFallsBackToTheStandardShader) {
    int model = FacingSquare(10, 2, {1, 0, 0});
    int vs = Shader(true, kPassVertex);
    int ps = Shader(false, kBluePixel);
    ASSERT_NE(vs, -1);
    ASSERT_NE(ps, -1);
    kit::SetUserShadersEnabled(true);
    EXPECT_EQ(kit::SetVertexShader(vs), 0);
    EXPECT_EQ(kit::SetPixelShader(ps), 0);
    kit::DrawModel(model);
    EXPECT_TRUE(Near(Centre(), {0, 0, 255, 255})) << Centre();
    // -1 is a valid way to empty the slot and returns 0. The vertex shader stays selected and user
    // shaders stay enabled, yet half a pair must not be used.
    EXPECT_EQ(kit::SetPixelShader(-1), 0);
    kit::DrawModel(model);
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255})) << "standard shader " << Centre();
    EXPECT_EQ(kit::SetPixelShader(vs), -1);  // a vertex shader in the pixel slot does not count
    kit::DrawModel(model);
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255})) << Centre();
    // Selected first and released afterwards, to show that a selected handle is checked again at
    // draw time and a dead one counts as none.
    kit::SetPixelShader(ps);
    kit::UnloadHandle(ps);
    kit::DrawModel(model);
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255})) << "released shader " << Centre();
}

TEST_F(UserShaders, BrokenOrMissingSourcesGiveMinusOne) {
    // The sources fail in different ways: text that does not compile, an empty file, a path with
    // no file and a null path.
    EXPECT_EQ(Shader(true, "#version 330 core\nvoid main() { this is not glsl }\n"), -1);
    EXPECT_EQ(Shader(false, ""), -1);
    EXPECT_EQ(kit::LoadVertexShader("../SourceCode/Shade/PointLight/Missing.vso"), -1);
    EXPECT_EQ(kit::LoadPixelShader(nullptr), -1);
}

TEST_F(UserShaders, HouseLightingPairLightsWarmAndFadesWithDistance) {
    // The path is relative, so the test depends on the working directory it is started from.
    int vs = kit::LoadVertexShader("../SourceCode/Shade/PointLight/PointLightVS.glsl");
    int ps = kit::LoadPixelShader("../SourceCode/Shade/PointLight/PointLightPS.glsl");
    ASSERT_NE(vs, -1);
    ASSERT_NE(ps, -1);
    kit::SetUserShadersEnabled(true);
    kit::SetVertexShader(vs);
    kit::SetPixelShader(ps);
    modeltest::Gltf g = GlowingSquare({0, 0, 20}, {1, 0, 0}, {0, 1, 0}, 40, glm::vec3(0.0f));
    g.m.materials[0].pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
    int wall = modeltest::Load(g);
    kit::LoadPointLight({0, 0, 10}, 100, 2, 0, 0);
    kit::DrawModel(wall);
    Rgba lit = Centre();
    EXPECT_GT(lit.r, 100) << lit;
    EXPECT_GT(lit.r, lit.b + 30) << "warm lamp light " << lit;
    // Far away and unlit: fog and a faint blue ambient.
    kit::SetAmbientLight({0.1f, 0.1f, 0.1f, 1});
    // The moved wall is 820 units away. If the far clip cut it off, the black clear colour would
    // satisfy both checks below without the shader having drawn anything.
    kit::SetCameraClip(1, 2000);
    kit::SetModelPosition(wall, {0, 0, 800});
    // The wall drawn earlier is nearer and would otherwise hide the distant one.
    Clear();
    kit::DrawModel(wall);
    Rgba far = Centre();
    EXPECT_LT(far.r, 10) << far;
    EXPECT_GE(far.b, far.r) << far;
}

TEST_F(ModelDraw, BillboardFacesTheCameraAndKeepsItsTransparency) {
    // 8 x 4 pixels: the left half opaque red, the right half blue with alpha 0.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            rgba.insert(rgba.end(), x < 4 ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                          : std::initializer_list<uint8_t>{0, 0, 255, 0});
    int image = kit::LoadImageFromPixels(rgba.data(), 8, 4);
    // The samples fall inside the left half, inside the right half and beyond the edge, so the
    // billboard's half width must lie between 2 and 6 units. All three points share one screen
    // row.
    float leftX = 0, rightX = 0, y = 0, outsideX = 0;
    kit::WorldToScreen({-2, 0, 20}, &leftX, &y);
    kit::WorldToScreen({2, 0, 20}, &rightX, &y);
    kit::WorldToScreen({6, 0, 20}, &outsideX, &y);
    for (bool transparent : {true, false}) {
        Clear();
        ASSERT_EQ(kit::DrawBillboard({0, 0, 20}, 1.0f, image, transparent), 0);
        Picture p = ReadScreen(screen);
        EXPECT_TRUE(Near(p.At(int(leftX), int(y)), {255, 0, 0, 255}));
        // With transparency the clear colour shows through the alpha 0 half; without it alpha is
        // ignored and the blue appears opaque.
        EXPECT_TRUE(Near(p.At(int(rightX), int(y)), transparent ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 255, 255}))
            << p.At(int(rightX), int(y));
        EXPECT_TRUE(Near(p.At(int(outsideX), int(y)), {0, 0, 0, 255}));
    }
    // Half opacity under alpha blending.
    Clear();
    kit::SetBlendMode(kit::BLEND_ALPHA, 128);
    kit::DrawBillboard({0, 0, 20}, 1.0f, image, true);
    // The blend mode stays in force until changed, so it is put back. The red left half over black
    // gives 255 * 128 / 255 = 128.
    kit::SetBlendMode(kit::BLEND_NONE, 255);
    EXPECT_TRUE(Near(ReadScreen(screen).At(int(leftX), int(y)), {128, 0, 0, 255}, 2));
    EXPECT_EQ(kit::DrawBillboard({0, 0, 20}, 1.0f, -1, true), -1);
}

// Below full scale the world is drawn with fewer pixels, then scaled into its target before
// anything reads the target or draws over it; 2D stays at the target's own resolution.
TEST_F(ModelDraw, RenderQualityScalesTheWorldButNotWhatIsDrawnOverIt) {
    struct Case {
        int scale, samples, result;
    };
    // The values just outside the range, 24 and 101, are refused, as is a sample count of 3. The
    // last accepted case leaves full scale set, hence the explicit call below.
    for (const Case& c : {Case{24, 1, -1}, Case{101, 1, -1}, Case{50, 3, -1}, Case{25, 1, 0},
                          Case{75, 2, 0}, Case{100, 4, 0}})
        EXPECT_EQ(kit::SetRenderQuality(c.scale, c.samples), c.result) << c.scale << " " << c.samples;

    ASSERT_EQ(kit::SetRenderQuality(50, 1), 0);
    int model = FacingSquare(10, 2, {1, 0, 0});
    kit::SetClearColor({0, 0, 255, 255});
    kit::ClearDrawTarget();
    ASSERT_EQ(kit::DrawModel(model), 0);
    // A one-pixel 2D line across the middle, over the square: sharp, whatever the scale.
    kit::DrawRect(0, kH / 2, kW, kH / 2 + 1, {0, 255, 0, 255}, true);
    // The rectangle's lower edge is exclusive, so the line fills row 45 alone. Rows 44 and 46 must
    // stay red: a line drawn at the world's reduced scale would spill into a neighbour.
    Picture p = ReadScreen(screen);
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2), {0, 255, 0, 255})) << "the line";
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2 - 1), {255, 0, 0, 255})) << "the square above it";
    EXPECT_TRUE(Near(p.At(kW / 2, kH / 2 + 1), {255, 0, 0, 255})) << "the square below it";
    EXPECT_TRUE(Near(p.At(2, 2), {0, 0, 255, 255})) << "the clear colour around";

    // A clear with nothing of the world after it still clears.
    kit::SetClearColor({255, 255, 0, 255});
    // The earlier world must not be scaled over this clear when the screen is read.
    kit::ClearDrawTarget();
    EXPECT_TRUE(Near(ReadScreen(screen).At(kW / 2, kH / 2), {255, 255, 0, 255}));

    // Back at full scale the same frame comes out as it always did.
    ASSERT_EQ(kit::SetRenderQuality(100, 4), 0);
    kit::SetClearColor({0, 0, 255, 255});
    kit::ClearDrawTarget();
    ASSERT_EQ(kit::DrawModel(model), 0);
    EXPECT_TRUE(Near(ReadScreen(screen).At(kW / 2, kH / 2), {255, 0, 0, 255}));
}

// Below full scale, a shrink of a screen and a picture of it are taken from the world layer
// while the world is still only there. The picture must come out as it would from the screen;
// the shrink keeps the light (a little more: the square's edge is not half lit by a scaling up
// first, which weighs much on a square this small), also when the layer's pixels do not make
// whole blocks of the shrink's.
TEST_F(ModelDraw, AScaledWorldReadsFromTheLayerAsFromItsScreen) {
    struct Case {
        int scale, factor;
    };
    // Taken per side, 50 % of 160 is 80 pixels, exactly the width of the half-size shrink. 35 %
    // gives 56 against the 40 of the quarter-size one, 1.4 pixels for each, so blocks do not line
    // up.
    for (const Case c : {Case{50, 2}, Case{35, 4}}) {
        SCOPED_TRACE(c.scale);
        ASSERT_EQ(kit::SetRenderQuality(c.scale, 1), 0);
        int model = FacingSquare(10, 2, {1, 1, 1});
        int small = kit::LoadScreen(kW / c.factor, kH / c.factor, false);
        struct Result {
            Picture shrunk, drawn;
        };
        auto frame = [&](bool screenFirst) {
            // The previous frame ended with the canvas as target, so this must select the screen
            // again before the model is drawn.
            Clear();
            EXPECT_EQ(kit::DrawModel(model), 0);
            if (screenFirst) ReadScreen(screen);   // reading puts the world into the screen
            EXPECT_EQ(kit::FilterBrightShrink(screen, small, 230, c.factor), 0);
            kit::SetDrawTarget(kit::kCanvas);
            EXPECT_EQ(kit::DrawImage(0, 0, screen, true), 0);
            // Braced initialisers are evaluated left to right: the shrink is read before the
            // canvas is presented.
            return Result{ReadScreen(small), PresentAndRead()};
        };
        const Result fromLayer = frame(false), fromScreen = frame(true);
        EXPECT_TRUE(Near(fromLayer.drawn.At(kW / 2, kH / 2), {255, 255, 255, 255}));
        // The screen was drawn unscaled at the canvas origin, so only this corner is compared. The
        // fatal check stops at the first mismatch instead of reporting up to 14400.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_TRUE(Near(fromLayer.drawn.At(x, y), fromScreen.drawn.At(x, y)))
                    << x << "," << y;
        const int sw = kW / c.factor, sh = kH / c.factor;
        EXPECT_TRUE(Near(fromLayer.shrunk.At(sw / 2, sh / 2), fromScreen.shrunk.At(sw / 2, sh / 2)));
        const double light = fromLayer.shrunk.Mean(0, 0, sw, sh).r;
        // Keeps two black pictures from passing as equal. The square is about 7 % of the area, so
        // full white there averages about 17.
        EXPECT_GT(light, 10);
        EXPECT_NEAR(light, fromScreen.shrunk.Mean(0, 0, sw, sh).r, light * 0.2);
    }
}

// In a window smaller than the canvas the world drawn into the canvas has the window's pixels
// (and, below full scale, a share of those), and still fills the canvas's coordinates.
TEST_F(ModelDraw, AWorldOnTheCanvasOfASmallerWindowFillsItAtEveryScale) {
    const int model = FacingSquare(10, 2, {1, 0, 0});
    auto frame = [&] {
        kit::SetDrawTarget(kit::kCanvas);
        kit::SetClearColor({0, 0, 255, 255});
        kit::ClearDrawTarget();
        EXPECT_EQ(kit::DrawModel(model), 0);
        return PresentAndRead();
    };
    // The reference is taken before the window shrinks; later frames are compared with it in
    // canvas coordinates.
    const Picture full = frame();
    ASSERT_EQ(kit::SetWindowSize(kit::GetCanvasWidth() / 2, kit::GetCanvasHeight() / 2), 0);
    kit::Present();
    for (const int scale : {100, 50, 25}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(kit::SetRenderQuality(scale, scale == 100 ? 4 : 1), 0);
        const Picture small = frame();
        ASSERT_EQ(small.width, full.width);
        // Soft edges are allowed for: at scale 25 in a half-size window one world pixel spans
        // about 8 canvas pixels. The square itself is about 7 % of the canvas, so one that is
        // missing or shrunk into a corner exceeds the 2 % limit.
        EXPECT_LT(full.ShareDiffering(small, 60, 0, 0, full.width, full.height), 0.02f);
        EXPECT_TRUE(Near(small.At(full.width / 2, full.height / 2), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(small.At(2, 2), {0, 0, 255, 255}));
    }
}

} // namespace
