// The level before and after one that a reply names, at both ends of its type, and every screen and gate that counts
// them: the star-up screens, the building and tech rise notices, the team target's first page and the killed-level
// gate.
#include "protocol/levels.h"

#include <climits>

#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "server/features/attendant.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/mainhall/CCBuildingUpTips.h"

namespace {

constexpr int kCave = 11;
constexpr int kChild = 2103;

TEST(Levels, TheLevelBeforeAndAfterStayAtTheEndTheyWouldPass) {
    const struct {
        int level, before, after;
    } cases[] = {{1, 0, 2}, {0, -1, 1}, {INT_MIN, INT_MIN, INT_MIN + 1}, {INT_MAX, INT_MAX - 1, INT_MAX}};
    for (const auto& each : cases) {
        EXPECT_EQ(levelBefore(each.level), each.before) << each.level;
        EXPECT_EQ(levelAfter(each.level), each.after) << each.level;
    }
    // A gated monster at the top level is open to whoever has killed one of the top level, the same on both sides.
    const WorldMonsterRow top{.lv = INT_MAX, .type = SLG_MON_TYPE::Nomarl};
    EXPECT_TRUE(killedLevelAdmits(top, INT_MAX));
    EXPECT_TRUE(killedLevelAdmits(top, INT_MAX - 1));
    EXPECT_FALSE(killedLevelAdmits(top, INT_MAX - 2));
    EXPECT_FALSE(killedLevelAdmits({.lv = 1, .type = SLG_MON_TYPE::Nomarl}, INT_MIN));
}

class LevelsShown : public Journey {};

TEST_F(LevelsShown, TheOldLevelOfARiseAtTheEndsOfItsTypeStaysAtThatEnd) {
    const std::string word = stringCfgCom.content("level");
    for (const int level : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(level);
        arrange([&] { me().push(cmd::HomeBuildings, {.building = {{.id = kCave, .lv = level}}}); });
        const CCBuildingUpTips notice(1, kCave);
        EXPECT_EQ(notice.at<Text>("panHeader/labBefore").getString(), word + std::to_string(levelBefore(level)));
        EXPECT_EQ(notice.at<Text>("panHeader/labAfter").getString(), word + std::to_string(level));

        arrange([&] {
            server::attendantOf(me(), kChild).star = level;
            server::pushAttendant(me(), kChild);
        });
        Game.attendantCom->openUpgradeStarSuccUI(kChild);
        player.wait(0.3);
        EXPECT_EQ(player.textOf("panLeft/labStar"), std::to_string(levelBefore(level)));
        EXPECT_EQ(player.textOf("panRight/labStar"), std::to_string(level));
        player.wait(1.2).tapOutside();
        EXPECT_FALSE(player.finds("panBgSpine"));
    }
}

}  // namespace
