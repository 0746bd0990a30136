/*
 * Checks the power manual from two sides: the rating rules with numbers written in the test, and
 * the view as a player meets it. The PowerRatings cases build ratings by hand or fill the
 * attendant and equip stores, then ask for the grade, the order or the measure. The PowerManual
 * cases open the view and hold its rows to the same rules: weakest at the top, closed ones last
 * and without a grade.
 */
#include <climits>

#include "engine/widget/LoadingBar.h"
#include "protocol/attendant.h"
#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/powermanual/power_rating.h"

using enum E_POWER_MANUAL_GRADE;

namespace {

using PowerRatings = GameTest;
using PowerManual = Journey;

}  // namespace

// The cases sit close to both borders: 9/24 is 37.5% and LOW while 40/100 is NORMAL, and 17/24 is
// about 70.8% and NORMAL while 18/24 is exactly 75% and HINGH.
TEST_F(PowerRatings, GradeByTheShareOfTheTarget) {
    struct Case {
        int64_t value, target;
        E_POWER_MANUAL_GRADE grade;
    };
    // A value beyond its target (99/24) keeps the top grade, and a target of 0 counts as met, so
    // the share must not be formed by a plain division.
    for (const auto& [value, target, grade] : {Case{0, 24, LOW},
                                               {9, 24, LOW},
                                               {40, 100, NORMAL},
                                               {17, 24, NORMAL},
                                               {18, 24, HINGH},
                                               {99, 24, HINGH},
                                               {0, 0, HINGH}}) {
        EXPECT_EQ((PowerRating{&PowerManualConfig.at(1), value, target}.grade()), grade) << value << "/" << target;
    }
}

// The shares are 4/50 = 8%, then 2/3, then the target of 0, which ranks as met. The closed rating
// has the lowest share of the four, 1%, and still goes last, so being open is compared before the
// share.
TEST_F(PowerRatings, TheWeakestComesFirstAndTheClosedLast) {
    std::vector<PowerRating> ratings{{.value = 1, .target = 100, .open = false},
                                     {.value = 2, .target = 3},
                                     {.value = 3, .target = 0},
                                     {.value = 4, .target = 50}};
    sortWeakestFirst(ratings);
    std::vector<int64_t> values;
    for (const PowerRating& rating : ratings) values.push_back(rating.value);
    EXPECT_THAT(values, testing::ElementsAre(4, 2, 3, 1));
}

TEST_F(PowerRatings, AnAccountWhoseNumbersStandAtTheTopOfTheirTypeMeasuresTheMostAMeasureHolds) {
    std::vector<rec_attendant> attendants;
    // Two attendants are needed: with one, the sum would still fit an int. Two at INT_MAX overflow
    // unless the total is capped.
    for (const int tid : {2101, 2102})
        attendants.push_back({.id = tid, .tid = tid, .level = INT_MAX, .star = INT_MAX, .ex_apt = INT_MAX});
    Game.attendantDB->initAttendantsList(attendants);
    // A bracer and a breastplate, both refined to the top.
    Game.equipDB->handleEquipDeployData({{{.pos = 1, .equips = {{1, 180111, INT_MAX}, {2, 180112, INT_MAX}}}}});
    using enum E_POWER_MANUAL_TYPE;
    for (const E_POWER_MANUAL_TYPE type : {ATTENDANT_LV, ATTENDANT_STAR, ATTENDANT_APTITUDE, EQUIP_REFINE})
        EXPECT_EQ(measurePower(type), INT_MAX) << toInt(type);
    const AttendantTotals all = Game.attendantDB->getPreTotalLvStarPill();
    EXPECT_EQ((std::array{all.totalLv, all.totalStar, all.totalAptitude}), (std::array{INT_MAX, INT_MAX, INT_MAX}));
}

TEST_F(PowerManual, RatesTheAccountAgainstItsCaveAndGoJumps) {
    player.tap("panPower").shot("power-manual");
    const int levels = Game.attendantDB->getPreTotalLvStarPill(15).totalLv;
    ASSERT_GT(levels, 0);
    EXPECT_TRUE(player.sees(formatText("%d/360", levels)));
    // The walk goes from the bottom row up, so the percentages may only fall; 100 is the highest
    // start.
    double lastPercent = 100;
    for (const Node* row : player.matches("row")) {
        // A closed row shows a full bar, which would break the falling order, so it is left out.
        if (!row->at<Widget>("btnGo").isEnabled()) continue;
        const LoadingBar& bar = row->at<LoadingBar>("bar");
        EXPECT_LE(bar.getPercent(), lastPercent);
        lastPercent = bar.getPercent();
        const Node& cursor = bar.at("imgCursor");
        // The cursor marks a point inside the bar and hides at both ends, at 0 and at 100.
        EXPECT_EQ(cursor.isVisible(), lastPercent > 0 && lastPercent < 100);
        if (cursor.isVisible()) EXPECT_NEAR(cursor.getPositionX(), bar.getContentWidth() * lastPercent / 100, 0.5);
    }
    player.tapBeside("侍从升级", "btnGo");
    EXPECT_TRUE(logged("[JUMP] function 99"));
}

TEST_F(PowerManual, TheResourcePageTellsWhereToObtain) {
    player.tap("panPower").tap("btnGet").shot("power-manual-resources");
    for (const auto& [row, shown] : {std::pair{"我要元宝", "元宝"}, {"我要装备", "装备可以让御灵师实力大增"}}) {
        player.tapBeside(row, "btnGo");
        ASSERT_TRUE(Game.uiManager->isOpen("GainWayUI")) << row;
        EXPECT_THAT(player.textOf("GainWayUI"), testing::HasSubstr(shown));
        player.back();
    }
    player.tap("btnSource").waitFor("侍从升级").tap("btnClose");
    EXPECT_FALSE(Game.uiManager->isHasPopUi());
}

TEST_F(PowerManual, AClosedCategoryShowsItsConditionInPlaceOfARating) {
    relogin("novice");
    Game.dungeonCom->openPowerManualView();
    player.wait(0.1).shot("power-manual-novice");
    // The rows are listed front first, so from the last.
    const std::vector<Node*> rows = player.matches("row");
    ASSERT_EQ(rows.size(), 7U);
    const Node &closed = *rows.front(), &open = *rows.back();
    EXPECT_TRUE(open.at<Widget>("btnGo").isEnabled() && open.at("imgGrade").isVisible());
    EXPECT_FALSE(closed.at<Widget>("btnGo").isEnabled() || closed.at("imgGrade").isVisible() ||
                 closed.at("bar/txt").isVisible());
    EXPECT_DOUBLE_EQ(closed.at<LoadingBar>("bar").getPercent(), 100);
    EXPECT_THAT(player.textOf("labNotOpen"), testing::HasSubstr("开启"));
}
