// The object registry: filing, removal, the orders of its passes and its lookups.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Object/ObjManager.h"
#include "support/GameHarness.h"

namespace {

// Records what the manager does to it, as "name:event" lines in a shared log.
class Probe : public ObjBase {
public:
    // The log is held by reference, so it has to outlive the probe, whose destructor still writes
    // to it.
    Probe(ObjTag tag, std::string name, std::vector<std::string>& log)
        : ObjBase(tag), name(std::move(name)), log(log) {}
    ~Probe() override { log.push_back(name + ":delete"); }

    void Update(float) override
    {
        // The event is logged before the hook runs, so whatever the hook causes, such as another
        // object's line, comes after this one.
        log.push_back(name + ":update");
        if (onUpdate) onUpdate();
    }
    void Draw() override { log.push_back(name + ":draw"); }
    void OnHit(ObjBase& other) override
    {
        // The receiver of the call stands first: "p>s1" means that p's OnHit was called with s1.
        // The cast holds only because the tests put nothing but probes into the manager.
        log.push_back(name + ">" + static_cast<Probe&>(other).name);
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onUpdate;
};

class ObjManagerTest : public ::testing::Test {
protected:
    // The manager takes over deleting the probe. The returned pointer is for steering it from the
    // test and dangles once a pass or ClearAll has deleted it.
    Probe* Make(ObjTag tag, const std::string& name)
    {
        auto* probe = new Probe(tag, name, log);
        objects.Add(probe);
        return probe;
    }
    // One frame of a scene: update pass, then draw pass.
    void Frame()
    {
        objects.UpdateAll(1.0f / 60.0f);
        objects.DrawAll();
    }
    // Hands over the lines so far and leaves the log empty, so the next check sees only what
    // happened since. Called for its effect alone, it drops the lines of the setup.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // The passes read the game's settings (the bloom).
    GameHarness game{HarnessOptions::EmptyWorld()};
    // Declared before the manager: members are destroyed in reverse order, so the log still exists
    // while the manager is being destroyed.
    std::vector<std::string> log;
    ObjManager objects;
};

using Log = std::vector<std::string>;

TEST(ObjBaseTest, FreshObjectHasTheDefaultsAndCollisionRefreshMovesOnlyThePoints)
{
    // Stands before the probe for the same reason: the probe is destroyed first and logs its
    // deletion here.
    std::vector<std::string> log;
    Probe obj(ObjTag::Player, "p", log);
    EXPECT_EQ(obj.tag, ObjTag::Player);
    EXPECT_EQ(obj.model, -1);
    EXPECT_EQ(obj.collisionModel, -1);
    EXPECT_EQ(obj.position, Vec3(0, 0, 0));
    EXPECT_EQ(obj.facing, Vec3(1, 0, 0));
    EXPECT_EQ(obj.scale, Vec3(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(obj.speed, 20.0f);
    EXPECT_TRUE(obj.visible);
    EXPECT_TRUE(obj.alive);
    EXPECT_EQ(obj.sphere.radius, 0.0f);

    // Neither the position nor an offset moves the points by itself; UpdateCollision adds them up.
    // The segment's top becomes (10, 0 + 2, -4) and its bottom (10, 0 - 3, -4).
    obj.position = {10, 0, -4};
    obj.segment.topOffset = {0, 2, 0};
    obj.segment.bottomOffset = {0, -3, 0};
    obj.sphere.centerOffset = {0, 5, 0};
    obj.UpdateCollision();
    EXPECT_EQ(obj.segment.top, Vec3(10, 2, -4));
    EXPECT_EQ(obj.segment.bottom, Vec3(10, -3, -4));
    EXPECT_EQ(obj.sphere.center, Vec3(10, 5, -4));
}

TEST_F(ObjManagerTest, AddedObjectIsFiledAtTheEndOfThePassDrawnThatFrameAndUpdatedTheNext)
{
    Make(ObjTag::Stage, "a");
    // Lookups see filed objects only, and Add leaves the object pending until an update pass ends.
    EXPECT_EQ(objects.FirstOfTag(ObjTag::Stage), nullptr);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a:draw"}));
    EXPECT_NE(objects.FirstOfTag(ObjTag::Stage), nullptr);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a:update", "a:draw"}));
}

TEST_F(ObjManagerTest, ObjectAddedDuringAnUpdateWaitsForTheNextPass)
{
    Probe* spawner = Make(ObjTag::Camera, "spawner");
    // The first frame only files the spawner; its hook can run from the second one on.
    Frame();
    spawner->onUpdate = [this, spawner] {
        spawner->onUpdate = nullptr;
        Make(ObjTag::Camera, "child");
    };
    TakeLog();
    Frame();
    // The child was added in the middle of the camera pass, yet it has no update line. It is filed
    // when the pass ends, in time for the draw.
    EXPECT_EQ(TakeLog(), (Log{"spawner:update", "spawner:draw", "child:draw"}));
}

TEST_F(ObjManagerTest, PassesVisitCategoriesInTagOrderAndObjectsInFilingOrder)
{
    Make(ObjTag::Remarks, "remarks");
    Make(ObjTag::Player, "player");
    Make(ObjTag::Camera, "camera");
    Make(ObjTag::Player, "player2");
    Make(ObjTag::Stage, "stage");
    // Files all five without updating them, so the frame below is the first to run both passes
    // over them.
    objects.UpdateAll(0.0f);
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"camera:update", "stage:update", "player:update", "player2:update",
                              "remarks:update", "camera:draw", "stage:draw", "player:draw",
                              "player2:draw", "remarks:draw"}));
}

TEST_F(ObjManagerTest, EndedObjectIsDeletedAtTheEndOfItsPassAndNotDrawn)
{
    Probe* doomed = Make(ObjTag::Ghost, "ghost");
    Make(ObjTag::Ghost, "other");
    objects.UpdateAll(0.0f);
    // Ending an object inside its own update does not cut the pass short: "other" is still updated
    // before the ghost is deleted.
    doomed->onUpdate = [doomed] { doomed->alive = false; };
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"ghost:update", "other:update", "ghost:delete", "other:draw"}));
    EXPECT_EQ(objects.CountOfTag(ObjTag::Ghost), 1);
    EXPECT_EQ(static_cast<Probe*>(objects.FirstOfTag(ObjTag::Ghost))->name, "other");
}

TEST_F(ObjManagerTest, ObjectAddedAndEndedInOneFrameIsDeletedWithoutAnUpdate)
{
    // Ended while still pending. The pass deletes it instead of filing it, so neither an update
    // nor a draw is logged.
    Make(ObjTag::Man, "man")->alive = false;
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"man:delete"}));
    EXPECT_EQ(objects.FirstOfTag(ObjTag::Man), nullptr);
}

TEST_F(ObjManagerTest, EndedObjectsAreDeletedAfterEveryListIsCompactLastCollectedFirst)
{
    // The tags are mixed on purpose: in order of adding, the ended objects are s1, l1, s2, while
    // the categories give s1, s2, l1. The expected log tells the two apart.
    Make(ObjTag::Stage, "s1")->alive = false;
    Make(ObjTag::Light, "l1")->alive = false;
    Make(ObjTag::Stage, "s2")->alive = false;
    Make(ObjTag::Light, "keep");
    objects.UpdateAll(0.0f);
    // Collected in pass order s1, s2, l1; deleted from the last.
    EXPECT_EQ(TakeLog(), (Log{"l1:delete", "s2:delete", "s1:delete"}));
    EXPECT_EQ(objects.CountOfTag(ObjTag::Light), 1);
}

TEST_F(ObjManagerTest, HiddenObjectIsUpdatedAndCollidedButNotDrawn)
{
    Probe* player = Make(ObjTag::Player, "player");
    Make(ObjTag::Stage, "stage");
    objects.UpdateAll(0.0f);
    // Hidden only after the filing pass, so the next frame runs over a filed object. The player's
    // draw line is the only one that goes missing.
    player->visible = false;
    TakeLog();
    Frame();
    objects.CollideAll();
    EXPECT_EQ(TakeLog(), (Log{"stage:update", "player:update", "stage:draw", "player>stage"}));
}

// Each ghost meets the stages and then the player; after the ghosts, the player meets stages,
// furniture and ghosts. Two ghosts with three calls each and five for the player make eleven. The
// light and the man belong to no pair, and the stages and the furniture never receive a call.
TEST_F(ObjManagerTest, CollideAllDispatchesTheFixedPairsInOrder)
{
    Make(ObjTag::Player, "p");
    Make(ObjTag::Ghost, "g1");
    Make(ObjTag::Furniture, "f");
    Make(ObjTag::Stage, "s1");
    Make(ObjTag::Ghost, "g2");
    Make(ObjTag::Stage, "s2");
    Make(ObjTag::Light, "light");
    Make(ObjTag::Man, "man");
    objects.UpdateAll(0.0f);
    objects.CollideAll();
    EXPECT_EQ(TakeLog(), (Log{"g1>s1", "g1>s2", "g1>p", "g2>s1", "g2>s2", "g2>p", "p>s1",
                              "p>s2", "p>f", "p>g1", "p>g2"}));
}

TEST_F(ObjManagerTest, LookupsByIndex)
{
    EXPECT_EQ(objects.FirstOfTag(ObjTag::Furniture), nullptr);
    std::vector<Probe*> tables;
    for (int i = 0; i < 4; ++i) tables.push_back(Make(ObjTag::Furniture, "t" + std::to_string(i)));
    objects.UpdateAll(0.0f);

    struct Case {
        int index;
        ObjBase* expected;
    };
    // Four tables give the valid indices 0 to 3. One past the end and a negative index both give
    // null rather than reading outside the list.
    for (const Case& c : {Case{0, tables[0]}, Case{3, tables[3]}, Case{4, nullptr},
                          Case{-1, nullptr}}) {
        EXPECT_EQ(objects.NthOfTag(ObjTag::Furniture, c.index), c.expected) << c.index;
    }
    EXPECT_EQ(objects.FirstOfTag(ObjTag::Furniture), tables[0]);

    tables[3]->alive = false;
    // The ended table leaves its list only in the next pass; with three tables left, index 3 is
    // then out of range.
    objects.UpdateAll(0.0f);
    EXPECT_EQ(objects.NthOfTag(ObjTag::Furniture, 3), nullptr);
}

TEST_F(ObjManagerTest, ClearAllDeletesPendingFromTheBackThenEachCategoryFromTheBack)
{
    Make(ObjTag::UI, "ui1");
    Make(ObjTag::Camera, "cam");
    Make(ObjTag::UI, "ui2");
    objects.UpdateAll(0.0f);
    // No update pass follows these two, so they are still pending when ClearAll runs and the clear
    // has to cover both kinds.
    Make(ObjTag::Stage, "pending1");
    Make(ObjTag::Stage, "pending2");
    TakeLog();
    objects.ClearAll();
    EXPECT_EQ(TakeLog(), (Log{"pending2:delete", "pending1:delete", "cam:delete", "ui2:delete",
                              "ui1:delete"}));
    for (ObjTag tag : TagOrder) EXPECT_EQ(objects.CountOfTag(tag), 0);
    // Nothing pending survives the clear.
    objects.UpdateAll(0.0f);
    // A pending object that outlived the clear would have been filed by the pass above and would
    // turn up here.
    EXPECT_EQ(objects.FirstOfTag(ObjTag::Stage), nullptr);
}

} // namespace
