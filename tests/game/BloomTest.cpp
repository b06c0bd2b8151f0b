// The glow: bright pixels bleed into their surroundings while "Bloom" is on, and nothing goes
// through the off-screen screens while it is off.
#include <gtest/gtest.h>
#include <vector>
#include "Object/BloomScreens.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "support/GameHarness.h"
#include "support/Picture.h"
#include "support/Playthrough.h"

namespace {

// A registered screen object: a grey block in the middle of the screen.
class Block : public ObjBase {
public:
    explicit Block(uint8_t grey) : ObjBase(ObjTag::UI), grey(grey) {}
    void Update(float) override {}
    void Draw() override { kit::DrawRect(900, 500, 1020, 580, kit::Color{grey, grey, grey, 255}, true); }
    uint8_t grey;
};

// Draws its world through the ObjManager like every game scene, noting the draw target.
class BlockScene : public SceneBase {
public:
    explicit BlockScene(uint8_t grey) : grey(grey) {}
    SceneBase* Update(float dt) override
    {
        if (!added) ObjManager::Get()->Add(new Block(grey));
        added = true;
        ObjManager::Get()->UpdateAll(dt);
        return this;
    }
    void Draw() override
    {
        drawTarget = kit::GetDrawTarget();
        ObjManager::Get()->DrawAll();
    }
    uint8_t grey;
    bool added = false;
    int drawTarget = 0;
};

// A game whose first scene is a BlockScene of the given grey, drawn for real.
struct BlockGame {
    explicit BlockGame(uint8_t grey) : game(Options(grey, scene)) {}
    static HarnessOptions Options(uint8_t grey, BlockScene*& scene)
    {
        HarnessOptions options;
        options.drawing = true;
        options.firstScene = [grey, &scene] { return scene = new BlockScene(grey); };
        return options;
    }

    BlockScene* scene = nullptr;  // set while `game` starts, so declared before it
    GameHarness game;
};

TEST(BloomTest, BrightPixelsGlowOnlyWhileBloomIsOn)
{
    struct Case {
        uint8_t grey;
        bool bloom;
        bool glow;
    };
    for (const Case& c : {Case{255, true, true}, Case{255, false, false}, Case{200, true, false}}) {
        BlockGame run(c.grey);
        ASSERT_TRUE(run.game.Started());
        Settings::Get()->bloom = c.bloom;
        run.game.Step(2);
        const int sceneScreen = run.game.Objects()->Bloom().sceneScreen;
        EXPECT_EQ(run.scene->drawTarget, c.bloom ? sceneScreen : kit::kCanvas);
        EXPECT_EQ(PresentedRed(960, 540), c.grey) << "the block itself is unchanged";
        const int beside = PresentedRed(1035, 540);
        EXPECT_EQ(beside > 0, c.glow) << int{c.grey} << (c.bloom ? " on: " : " off: ") << beside;
    }
}

TEST(BloomTest, SwitchingBloomOffInTheMenuDrawsStraightToTheCanvasNextFrame)
{
    BlockGame run(255);
    ASSERT_TRUE(run.game.Started());
    run.game.Step();
    ASSERT_NE(run.scene->drawTarget, kit::kCanvas);
    run.game.TapKey(kit::KEY_ESCAPE);
    ClickEntry(run.game, "Bloom");
    ASSERT_FALSE(Settings::Get()->bloom);
    run.game.TapKey(kit::KEY_ESCAPE);
    EXPECT_EQ(run.scene->drawTarget, kit::kCanvas);
    EXPECT_EQ(PresentedRed(1035, 540), 0);
}

} // namespace
