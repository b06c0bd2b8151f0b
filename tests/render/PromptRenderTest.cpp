// The E prompt among the world's things at every quality level, with and without the glow:
// hidden by a wall in front of it and whole when nothing is, frame after frame while the eye
// walks up to it, steps back, turns away and back, and in the scene after a scene change.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Chara/Action.h"
#include "Menu/Settings.h"
#include "game/StandIn.h"
#include "kit/Billboard.h"
#include "kit/Camera.h"
#include "kit/Graphics.h"
#include "kit/Handle.h"
#include "support/GameHarness.h"
#include "support/Picture.h"

namespace {

constexpr float kEyeHeight = 20.0f;   // level with the prompts, which float 20 up
constexpr float kPromptSide = 9.0f;   // 30 pixels at 0.3 units per pixel

int SolidImage(kit::Color c, int side)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return kit::LoadImageFromPixels(rgba.data(), side, side);
}

// The eye the test walks and turns.
class Eye : public ObjBase {
public:
    Eye() : ObjBase(ObjTag::Camera) {}
    void Update(float) override {}
    void Draw() override { kit::SetCamera(position, position + facing, kit::Vec3{0, 1, 0}); }
};

// A grey square standing in the world, facing the eye: 28 units across.
class Wall : public ObjBase {
public:
    explicit Wall(Vec3 at) : ObjBase(ObjTag::Stage), image(SolidImage({90, 90, 90, 255}, 1))
    {
        position = at;
    }
    ~Wall() override { kit::UnloadHandle(image); }
    void Update(float) override {}
    void Draw() override { kit::DrawBillboard(position, 28.0f, image, false); }
    int image;
};

// A prompt in a colour of its own, so that each one can be counted on the screen.
Action* ColouredPrompt(Vec3 point, kit::Color c)
{
    auto* prompt = new Action(point);
    kit::UnloadHandle(prompt->model);
    prompt->model = SolidImage(c, 30);
    prompt->fade->alpha = 256.0f;   // faded in
    return prompt;
}

constexpr kit::Color kOpenColour{255, 0, 0, 255};
constexpr kit::Color kWalledColour{0, 0, 255, 255};

// One prompt in the open and one behind a wall, both ahead of an eye walking along +x from
// the origin. `far` moves them further off: the scene after the change.
class PromptScene : public SceneBase {
public:
    explicit PromptScene(float far)
    {
        ObjManager& objects = *ObjManager::Get();
        objects.Add(eye = new Eye());
        eye->position = {0, kEyeHeight, 0};
        objects.Add(new Wall({50 + far, kEyeHeight, -16}));
        // Within 30 of both prompts, so that they stay faded in.
        objects.Add(new StandIn(ObjTag::Player, {60 + far, kEyeHeight, 0}));
        objects.Add(open = ColouredPrompt({60 + far, 0, 15}, kOpenColour));
        objects.Add(walled = ColouredPrompt({60 + far, 0, -15}, kWalledColour));
    }
    SceneBase* Update(float dt) override
    {
        if (nextFar) {
            // Every hand-over clears the objects first.
            ObjManager::Get()->ClearAll();
            return new PromptScene(*nextFar);
        }
        ObjManager::Get()->UpdateAll(dt);
        return this;
    }
    void Draw() override { ObjManager::Get()->DrawAll(); }

    Eye* eye = nullptr;
    Action* open = nullptr;
    Action* walled = nullptr;
    std::optional<float> nextFar;
};

bool IsColour(const Rgba& p, kit::Color c)
{
    return std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40;
}

int CountColour(const Picture& picture, kit::Color c)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) count += IsColour(picture.At(x, y), c);
    return count;
}

// Pixels the whole prompt covers on the canvas from the eye: a square facing it.
float ProjectedArea(const Action& prompt)
{
    float x = 0, top = 0, bottom = 0;
    const Vec3 half{0, kPromptSide / 2, 0};
    if (!kit::WorldToScreen(prompt.position + half, &x, &top) ||
        !kit::WorldToScreen(prompt.position - half, &x, &bottom))
        return 0;
    const float side = std::fabs(bottom - top);
    return side * side;
}

struct Look {
    int frames;
    float step;      // eye x per frame
    bool away;       // looking along -x
};

TEST(PromptRender, HiddenByTheWorldAndWholeWhenNothingIsInFrontAtEveryLevel)
{
    // Up to the prompts, back, turned away and back again.
    const Look walk[] = {{20, 2, false}, {20, -2, false}, {5, 0, true}, {5, 0, false}};
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High}) {
        for (bool bloom : {true, false}) {
            const std::string what =
                std::string(QualityName(level)) + (bloom ? ", bloom on" : ", bloom off");
            PromptScene* scene = nullptr;
            HarnessOptions options;
            options.drawing = true;
            options.quality = level;
            options.firstScene = [&scene] { return scene = new PromptScene(0); };
            GameHarness game(options);
            ASSERT_TRUE(game.Started());
            Settings::Get()->bloom = bloom;
            game.Step(2);   // filed, and the level set

            const auto checkFrame = [&](bool facing, const std::string& when) {
                const Picture picture = ReadCanvas();
                ASSERT_TRUE(picture.Read());
                EXPECT_EQ(CountColour(picture, kWalledColour), 0)
                    << what << ", " << when << ": the prompt behind the wall shows";
                const int seen = CountColour(picture, kOpenColour);
                if (!facing) {
                    EXPECT_EQ(seen, 0) << what << ", " << when;
                    return;
                }
                const float whole = ProjectedArea(*scene->open);
                EXPECT_GT(seen, 0.9f * whole) << what << ", " << when << ": " << seen
                                              << " of " << whole << " pixels of the open prompt";
                EXPECT_LT(seen, 1.1f * whole) << what << ", " << when;
            };
            int frame = 0;
            for (const Look& look : walk) {
                for (int i = 0; i < look.frames; ++i, ++frame) {
                    scene->eye->position.x += look.step;
                    scene->eye->facing = {look.away ? -1.0f : 1.0f, 0, 0};
                    game.Step();
                    checkFrame(!look.away, "frame " + std::to_string(frame));
                }
            }

            // The next scene's prompts further off, where the last scene's were nearer.
            scene->nextFar = 30.0f;
            game.Step(2);
            scene = dynamic_cast<PromptScene*>(game.Top());
            ASSERT_NE(scene, nullptr);
            for (int i = 0; i < 5; ++i) {
                game.Step();
                checkFrame(true, "after the scene change, frame " + std::to_string(i));
            }
        }
    }
}

} // namespace
