#include "config/AttendantRules.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "support/GameTest.h"
#include "ui/battle/BattleResultUI.h"

namespace {

/// The experience at which a level begins, counted from level 1.
int64_t expAtStartOf(int level) {
    int64_t total = 0;
    for (int below = 1; below < level; ++below) total += AttendantRules::getAttendantLevelExp(below);
    return total;
}

struct ExpBar {
    Ref<Node> layout = layoutLoader().load("ui/battle/battle_result");
    Ref<Node> cell = layout->at("panAttendantItem").deepClone<Node>();
    BattleResultExpCell& bar;

    ExpBar(const rec_bat_exp& exp, int cap) : bar(cell->addComponent<BattleResultExpCell>(exp, cap)) {}
    std::string levelText() const { return cell->at<Text>("panLevel/txtLevel").getString(); }
    std::string gainText() const { return cell->at<Text>("panProgress/labAddExp").getString(); }
};

}  // namespace

using BattleResultExp = GameTest;

TEST_F(BattleResultExp, TheGainCountsUpAndTheLevelRisesNoHigherThanTheCap) {
    const int64_t start = expAtStartOf(9);
    const int64_t twoLevels = AttendantRules::getAttendantLevelExp(9) + AttendantRules::getAttendantLevelExp(10) + 5;
    ExpBar shown({.att_id = 2102, .lv = 9, .old_exp = start, .add_exp = twoLevels}, 10);
    EXPECT_EQ(shown.levelText(), "Lv.9/10");
    EXPECT_EQ(shown.gainText(), "");

    shown.bar.showAt(0);
    EXPECT_EQ(shown.bar.level(), 9);
    EXPECT_DOUBLE_EQ(shown.bar.barPercent(), 0);

    shown.bar.showAt(BattleResultUI::kExpRiseTime);
    EXPECT_EQ(shown.bar.level(), 10);
    EXPECT_EQ(shown.levelText(), "Lv.10/10");
    EXPECT_EQ(shown.gainText(), "+" + std::to_string(twoLevels));
    EXPECT_LE(shown.bar.barPercent(), 100);
    EXPECT_DOUBLE_EQ(shown.cell->at<LoadingBar>("panProgress/loadingBar").getPercent(), shown.bar.barPercent());
}

TEST_F(BattleResultExp, HalfWayThroughTheRiseHalfTheGainShows) {
    const int64_t start = expAtStartOf(3);
    const int64_t need = AttendantRules::getAttendantLevelExp(3);
    ExpBar shown({.att_id = 2102, .lv = 3, .old_exp = start, .add_exp = need / 2 * 2}, 50);
    shown.bar.showAt(BattleResultUI::kExpRiseTime / 2);
    EXPECT_EQ(shown.bar.level(), 3);
    EXPECT_EQ(shown.gainText(), "+" + std::to_string(need / 2));
    EXPECT_NEAR(shown.bar.barPercent(), double(need / 2) * 100 / double(need), 1e-9);
    shown.bar.showAt(BattleResultUI::kExpRiseTime);
    EXPECT_EQ(shown.bar.level(), need / 2 * 2 >= need ? 4 : 3);
}
