#include "support/GameTest.h"
#include "ui/battle/Buff.h"

namespace {

using BuffIcons = GameTest;

TEST_F(BuffIcons, SevenBuffsFillARowFromTheRightAndStartAnother) {
    const Size list{380, 48}, icon{46, 46};
    std::vector<Vec2> mine, enemy;
    for (int n = 0; n < 7; ++n) {
        mine.push_back(Buff::iconPosition(n, true, list, icon));
        enemy.push_back(Buff::iconPosition(n, false, list, icon));
    }
    EXPECT_EQ(mine[0], (Vec2{334, 0}));
    EXPECT_EQ(mine[1], (Vec2{283, 0}));
    EXPECT_EQ(mine[4], (Vec2{130, 0}));
    EXPECT_EQ(mine[5], (Vec2{334, 46}));
    EXPECT_EQ(mine[6], (Vec2{283, 46}));
    EXPECT_EQ(enemy[0], (Vec2{334, 92}));
    EXPECT_EQ(enemy[5], (Vec2{334, 46}));
}

}  // namespace
