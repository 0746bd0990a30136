/*
 * Checks the result screen in two ways. The experience cell is tested alone, by setting its
 * animation to a moment with showAt and reading level, gain and bar. The screen as a whole is
 * opened over a handwritten report that goes through the battle model, and the test then looks at
 * which panels are shown for a win, a defeat, a rank change or a spectator. Tests that open it
 * more than once close it in between, so that a path can't be found in the earlier screen.
 */
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/battle.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleResultUI.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The experience at which a level begins, counted from level 1.
int64_t expAtStartOf(int level) {
    // Adds up what each lower level needs: level 1 begins at 0, level 3 at the needs of levels 1
    // and 2 together.
    int64_t total = 0;
    for (int below = 1; below < level; ++below) total += AttendantRules::getAttendantLevelExp(below);
    return total;
}

std::string spanOf(const Rect& box) {
    return fmt::format("x {}..{}, y {}..{}", box.x, box.right(), box.y, box.top());
}

// One experience cell cut out of the result layout, without the screen around it. The members are
// built in the order they are declared, and bar refers to a component that lives on cell, so cell
// must stay declared before bar and live as long as it.
struct ExpBar {
    Ref<Node> layout = layoutLoader().load("ui/battle/battle_result");
    Ref<Node> cell = layout->at("panAttendantItem").deepClone<Node>();
    BattleResultExpCell& bar;

    ExpBar(const rec_bat_exp& exp, int cap) : bar(cell->addComponent<BattleResultExpCell>(exp, cap)) {}
    std::string levelText() const { return cell->at<Text>("panLevel/txtLevel").getString(); }
    std::string gainText() const { return cell->at<Text>("panProgress/labAddExp").getString(); }
};

/// Sections of the shipped dungeon table by kind.
constexpr int kEliteSection = 1, kMainLineSection = 2;

/// The result screen over a record that the test writes, on the main screen of a logged-in player.
class BattleResultScreen : public Journey {
protected:
    /// A record of the player's own fight: side a is the player.
    BattleReport record(int scene, bool won) const {
        // Result and HP are seen from side a: 1 is its win, 2 its defeat, with all of its HP left
        // or all lost. The player's uid on that side is what makes the fight the player's own; the
        // spectator test replaces it.
        BattleReport report;
        report.scene_id = scene;
        report.result = won ? 1 : 2;
        report.a_bat_info = {
            .type = int(EBatAttendType::PLAYER), .attend_id = *Game.playerDB->getPlayerUid(), .attend_name = "云中客"};
        report.b_bat_info = {.type = int(EBatAttendType::NPC), .attend_id = 10001, .attend_name = "后山精怪"};
        report.a_left_hp = won ? 100 : 0;
        report.a_lose_hp = won ? 0 : 100;
        return report;
    }

    void open(const BattleReport& report) {
        // The view is opened without arguments and reads the report from the model, so the report
        // has to be there first.
        Game.battleDB->setReport(report);
        openView<BattleResultUI>();
    }

    /// The animation has had its time and the controls are up.
    void settle() { player.wait(5); }
    bool shown(std::string_view path) const { return player.finds(path); }
    size_t cells(std::string_view list) const { return size_t(player.node<ListView>(list).getItemCount()); }
    void close() { player.tap("btn_close2").wait(0.5); }
};

}  // namespace

using BattleResultExp = GameTest;

TEST_F(BattleResultExp, TheGainCountsUpAndTheLevelRisesNoHigherThanTheCap) {
    const int64_t start = expAtStartOf(9);
    // Enough for levels 9 and 10 and 5 points more, which would reach level 11 if the cap of 10
    // didn't hold.
    const int64_t twoLevels = AttendantRules::getAttendantLevelExp(9) + AttendantRules::getAttendantLevelExp(10) + 5;
    ExpBar shown({.att_id = 2102, .lv = 9, .old_exp = start, .add_exp = twoLevels}, 10);
    EXPECT_EQ(shown.levelText(), "Lv.9/10");
    EXPECT_EQ(shown.gainText(), "");

    // showAt takes the moment of the animation directly, so the test needs no waiting and hits the
    // start and the end exactly.
    shown.bar.showAt(0);
    EXPECT_EQ(shown.bar.level(), 9);
    EXPECT_DOUBLE_EQ(shown.bar.barPercent(), 0);

    shown.bar.showAt(BattleResultUI::kExpRiseTime);
    EXPECT_EQ(shown.bar.level(), 10);
    EXPECT_EQ(shown.levelText(), "Lv.10/10");
    // The cap limits the level, not the gain: the text shows all the experience received.
    EXPECT_EQ(shown.gainText(), "+" + std::to_string(twoLevels));
    // Experience beyond the cap must not push the bar over its end.
    EXPECT_LE(shown.bar.barPercent(), 100);
    EXPECT_DOUBLE_EQ(shown.cell->at<LoadingBar>("panProgress/loadingBar").getPercent(), shown.bar.barPercent());
}

TEST_F(BattleResultExp, TheLevelUpBannerCoversNeitherTheLevelNorTheGain) {
    // The gain is what levels 1 to 5 need together. That includes the need of level 3, so the cell
    // rises at least one level and the banner appears.
    ExpBar shown({.att_id = 2102, .lv = 3, .old_exp = expAtStartOf(3), .add_exp = expAtStartOf(6)}, 50);
    shown.bar.showAt(BattleResultUI::kExpRiseTime);
    ASSERT_GT(shown.bar.level(), 3);
    auto* banner = dynamic_cast<SkeletonNode*>(shown.cell->find("att_level_up"));
    ASSERT_TRUE(banner);
    // The banner's room, as its recipe declares it, against each part of the cell's right-hand column.
    const Rect covered = banner->getNodeToWorldTransform().bounds(banner->getSkeletonBounds());
    // An empty rectangle meets no other, so without this check a banner without bounds would pass
    // the comparisons below unnoticed.
    ASSERT_FALSE(covered.isEmpty());
    EXPECT_LE(covered.width, shown.cell->getContentWidth() + 12) << "a neighbour's banner is 12 away";
    for (const char* part : {"panLevel/txtLevel", "panProgress/labAddExp", "panProgress/loadingBar"}) {
        // Both boxes are in world coordinates, so parts at different depths of the cell can be
        // compared directly.
        const Rect box = shown.cell->at(part).getGlobalFixedBoundingBox();
        EXPECT_FALSE(covered.intersects(box)) << part << ": " << spanOf(box) << " under " << spanOf(covered);
    }
}

TEST_F(BattleResultExp, HalfWayThroughTheRiseHalfTheGainShows) {
    const int64_t need = AttendantRules::getAttendantLevelExp(3);
    ExpBar shown({.att_id = 2102, .lv = 3, .old_exp = expAtStartOf(3), .add_exp = need}, 50);
    shown.bar.showAt(BattleResultUI::kExpRiseTime / 2);
    EXPECT_EQ(shown.bar.level(), 3);
    // Half the gain is cut to a whole number, and the bar follows that cut value: with a need of
    // 101 the text would say +50 and the bar 50 * 100 / 101, about 49.5%.
    EXPECT_EQ(shown.gainText(), "+" + std::to_string(need / 2));
    EXPECT_NEAR(shown.bar.barPercent(), double(need / 2) * 100 / double(need), 1e-9);
    shown.bar.showAt(BattleResultUI::kExpRiseTime);
    // A gain of exactly one level's need is enough: the next level begins at that point, not one
    // beyond it.
    EXPECT_EQ(shown.bar.level(), 4);
}

TEST_F(BattleResultScreen, AnEliteWinRatesItsStarsByTheHpLeft) {
    // Each threshold belongs to the higher rating: 39 gives one star and 40 two, 69 gives two and
    // 70 three. The last two rows have totals other than 100, so the share has to be worked out: 2
    // of 3 is 0.666 and shows 66, 1 of 3 shows 33.
    struct Case {
        int64_t left, lost;
        int stars;
        /// The share shown, in percent: two decimals of the fraction, truncated.
        int percent;
    };
    // The thresholds are 40 and 70 percent of the HP left.
    for (const Case& rated : {Case{100, 0, 3, 100}, {55, 45, 2, 55}, {20, 80, 1, 20}, {39, 61, 1, 39}, {40, 60, 2, 40},
                              {69, 31, 2, 69}, {70, 30, 3, 70}, {2, 1, 2, 66}, {1, 2, 1, 33}}) {
        BattleReport report = record(kEliteSection, true);
        report.a_left_hp = rated.left;
        report.a_lose_hp = rated.lost;
        // One reward and one experience change, so that each list below must hold exactly one
        // cell.
        report.award = {{.type = 1, .subtype = 2, .value = 9}};
        report.att_exp_changes = {{.att_id = 2102, .lv = 1, .old_exp = 0, .add_exp = 120}};
        open(report);
        settle();
        player.shot(formatText("result-elite-%d-of-%d", rated.left, rated.left + rated.lost));
        for (int i = 1; i <= 3; ++i) {
            // Every star has two images, the earned one and its "_1" counterpart, and exactly one
            // of them may show. With two stars, the third shows "img3_1".
            const std::string star = "Panel_Star/star" + std::to_string(i) + "/img" + std::to_string(i);
            EXPECT_EQ(shown(star), i <= rated.stars) << rated.left << " star " << i;
            EXPECT_EQ(shown(star + "_1"), i > rated.stars) << rated.left << " star " << i;
        }
        if (rated.stars == 3) {
            EXPECT_FALSE(shown("Panel_Star/imgBoard/Text_hp"));
        } else {
            // The hint names the next threshold and the stars it brings: 55% left reads 70 and 3
            // stars, 20% reads 40 and 2. With three stars there is nothing further to reach and no
            // hint.
            const int next = rated.stars == 2 ? 70 : 40;
            EXPECT_EQ(player.textOf("Panel_Star/imgBoard/Text_hp"),
                      stringCfgCom.contentfmt("bat_hp_left", double(rated.percent), next, rated.stars + 1));
        }
        EXPECT_EQ(cells("listReward"), 1u);
        EXPECT_EQ(cells("listAtt"), 1u);
        EXPECT_FALSE(shown("Pan_noReward"));
        EXPECT_TRUE(shown("Pan_mainDupTip"));
        close();
    }
}

TEST_F(BattleResultScreen, AMainLineWinHasNoStarsButPointsOn) {
    // The report carries neither awards nor experience, which is what brings up the line in place
    // of the reward panel.
    open(record(kMainLineSection, true));
    settle();
    EXPECT_FALSE(shown("Panel_Star"));
    EXPECT_TRUE(shown("Pan_mainDupTip"));
    EXPECT_FALSE(shown("Panel_failed"));
    EXPECT_FALSE(shown("pan_rank"));
    // It brought nothing: no empty frame, but a line where the rewards would stand.
    player.shot("result-won-nothing");
    EXPECT_FALSE(shown("Panel_reward"));
    EXPECT_TRUE(shown("Pan_noReward"));
}

TEST_F(BattleResultScreen, ADefeatOffersWaysToGrowStrongerAndRaisesItsButtons) {
    BattleReport won = record(kMainLineSection, true);
    open(won);
    settle();
    // The height of the buttons after a win is the measure for the defeat, so it has to be taken
    // before this screen is closed.
    const double winButtonsY = player.centerOf("btn_replay").y;
    close();

    open(record(kMainLineSection, false));
    settle();
    player.shot("result-defeat");
    EXPECT_TRUE(player.sees(stringCfgCom.content("bat_result_wybq")));
    EXPECT_TRUE(player.sees(stringCfgCom.content("bat_result_gl")));
    // A player who never paid is offered the first recharge before the two ways.
    EXPECT_EQ(cells("listTips"), 3u);
    EXPECT_TRUE(shown("btnGift"));
    EXPECT_FALSE(shown("Panel_Star"));
    EXPECT_FALSE(shown("Pan_mainDupTip"));
    EXPECT_FALSE(shown("Panel_reward"));
    // The buttons stand 100 higher than after a win.
    EXPECT_NEAR(player.centerOf("btn_replay").y - winButtonsY, 100, 1);
}

TEST_F(BattleResultScreen, TheArenaRankChangeShowsOnlyAfterTheAttackersWin) {
    for (const bool won : {true, false}) {
        BattleReport report = record(BatSceneID::DFT, won);
        // Both reports carry the ranks, so on the defeat it is the result, not missing data, that
        // hides the panel.
        report.param = "old_rank=120;new_rank=98";
        open(report);
        settle();
        EXPECT_EQ(shown("pan_rank"), won);
        if (won) {
            player.shot("result-arena-rank");
            EXPECT_EQ(player.textOf("pan_rank/txt_from"), "120");
            EXPECT_EQ(player.textOf("pan_rank/pan_info/txt_to"), "98");
        }
        close();
    }
}

TEST_F(BattleResultScreen, ASpectatorOfPlayersSeesTheOutcomeWithoutRewardsOrTips) {
    for (const bool won : {true, false}) {
        BattleReport report = record(BatSceneID::DFT, won);
        // Neither side bears the uid of the logged-in player now, and both are of the player type,
        // which makes this a fight the player merely watches.
        report.a_bat_info.attend_id = 1;
        report.b_bat_info = {.type = int(EBatAttendType::PLAYER), .attend_id = 2, .attend_name = "苏晚晴"};
        // The report does hold a reward, so the hidden panel shows that a spectator isn't offered
        // it even on a win.
        report.award = {{.type = 1, .subtype = 2, .value = 9}};
        open(report);
        settle();
        player.shot(won ? "result-spectator-win" : "result-spectator-lose");
        EXPECT_TRUE(shown("btn_close2"));
        EXPECT_FALSE(shown("Panel_reward"));
        EXPECT_FALSE(shown("Panel_failed"));
        close();
    }
}
