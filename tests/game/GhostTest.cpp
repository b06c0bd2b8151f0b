// The chasing ghost's lamp: as it sets off it puts out the lamp given that role, wherever that
// lamp stands among the others, and no other.
#include <gtest/gtest.h>

#include "Chara/Ghost.h"
#include "Map/BlinkingLight.h"
#include "Map/NomalLight.h"
#include "game/PlayerInEmptyWorld.h"

namespace {

class GhostTest : public PlayerInEmptyWorld {};

TEST_F(GhostTest, SettingOffPutsOutOnlyTheLampWhoseRoleSaysSo)
{
    ObjManager& objects = *game.Objects();
    for (const bool itsLampFirst : {true, false}) {
        SCOPED_TRACE(itsLampFirst ? "its lamp added first" : "its lamp added last");
        auto* steady = new NomalLight({0, 33, 0});
        auto* its = new BlinkingLight({20, 33, 0});
        its->role = LightRole::PutOutByGhost;
        objects.Add(itsLampFirst ? static_cast<ObjBase*>(its) : steady);
        objects.Add(itsLampFirst ? static_cast<ObjBase*>(steady) : its);
        auto* ghost = new Ghost();
        objects.Add(ghost);
        game.Step();
        ASSERT_EQ(objects.CountOfTag(ObjTag::Light), 2) << "both lamps lit while it waits";

        ghost->waitTimer = -1.0f;
        game.Step(2);
        ASSERT_EQ(objects.CountOfTag(ObjTag::Light), 1);
        EXPECT_EQ(objects.NthOfTag(ObjTag::Light, 0), steady);

        ghost->alive = false;
        steady->alive = false;
        game.Step();
    }
}

} // namespace
