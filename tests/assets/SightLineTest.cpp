// The walking ghost vanishes once the corridor's west wall hides it: its sight line runs from
// 7 behind it and 5 up to the player's body in the corridor.
#include <gtest/gtest.h>

#include "Map/Map.h"
#include "StageWalker.h"

namespace {

TEST(WalkingGhostSightLine, ClearWhileInViewBlockedOnceBehindTheCorridorWall) {
    assettest::CollisionWorld house;
    ASSERT_TRUE(house.Add(new Map(Map::kHouse)));
    const Vec3 player{121, 5, 10};
    struct Case {
        float ghostX;
        bool blocked;
    };
    const Case cases[] = {{120, false}, {112, false}, {105.5f, false},
                          {94.5f, true}, {90, true},   {60, true}, {20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ghostX);
        const Vec3 behindTheGhost{c.ghostX + 7, 5, 65};
        EXPECT_EQ(house.SegmentHits(behindTheGhost, player), c.blocked);
    }
}

} // namespace
