// The contest's tables and the rules its views draw by: levy brackets, supply prices, level texts, the award tiers'
// order and own-place text, and the rows a rules line takes.
#include <climits>
#include <gtest/gtest.h>

#include "config/WorldMapConfig.h"
#include "support/GameTest.h"
#include "ui/slg/slgContest/CCSlgCaveTips.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"
#include "ui/slg/slgContest/CCSlgLogNotify.h"
#include "ui/slg/slgContest/CCSlgRankAward.h"
#include "ui/slg/slgContest/CCSlgZhengShou.h"

namespace {

using ContestRules = GameTest;

TEST_F(ContestRules, TheLandsAndTheirLevelsAreTheGamesOwn) {
    ASSERT_EQ(WorldFairyLandConfig.getIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(WorldFairyLandConfig.get(2).sName, "蚩尤冢");
    EXPECT_EQ(fairyLandTitleFont(3), "uires/fonts/word/font_dtzd4.png");
    EXPECT_EQ(fairyLandTitleFont(7), "");
    const WorldFairyLandLvRow& top = WorldFairyLandLvConfig.get(51);
    EXPECT_TRUE(top.isTopLevel());
    EXPECT_FALSE(top.conquestsToNextLevel(20)) << "the top level never counts further conquests";
    // Row 22 wants 6 conquests: with 5 made, 1 is left; 9 is past it and gives 0, not -3; and
    // INT_MIN, whose difference an int can't hold, gives INT_MAX.
    EXPECT_EQ(WorldFairyLandLvConfig.get(22).conquestsToNextLevel(5), 1);
    EXPECT_EQ(WorldFairyLandLvConfig.get(22).conquestsToNextLevel(9), 0);
    EXPECT_EQ(WorldFairyLandLvConfig.get(22).conquestsToNextLevel(INT_MIN), INT_MAX);
    EXPECT_EQ(WorldFairyLandRoundConfig.get(41).monster_id, 30013);
}

TEST_F(ContestRules, APlaceFallsInItsBracketAndOthersInTheAllRow) {
    struct Case {
        int land, place, bracket;
    };
    // In land 1, place 5 has a bracket of its own, while 26, past the last one, and 0, no place at
    // all, both fall to the row for all others, 7011. In land 2 place 11 is still bracketed.
    for (const auto& [land, place, bracket] :
         {Case{1, 5, 4011}, {1, 26, 7011}, {1, 0, 7011}, {2, 1, 1012}, {2, 11, 6012}}) {
        const WorldFairyLandLevyRow* row = caveLevyBracket(land, 1, place);
        ASSERT_NE(row, nullptr) << place;
        EXPECT_EQ(row->id, bracket) << land << " " << place;
    }
    // For place 26 the output shown is the award of row 1011, the first bracket, although a levy
    // at that place goes by 7011.
    EXPECT_EQ(caveOutputFor(1, 1, 26), WorldFairyLandLevyConfig.get(1011).award)
        << "the screen's output takes the first";
    EXPECT_EQ(WorldFairyLandLevyConfig.get(4011).cost.at(0).num, 247);
    const std::vector<const WorldFairyLandLevyRow*> rows = CCSlgZhengShou::bracketsOf(2, 1);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.back()->id, 7012) << "the {0} row last";
    EXPECT_EQ(rows.at(5)->id, 6012);
    EXPECT_EQ(caveLevyBracket(1, 9, 1), nullptr) << "no group for that level";
}

TEST_F(ContestRules, SuppliesRiseInPriceUntilTheirLastEntry) {
    const WorldFairyLandSupplyRow& boost = WorldFairyLandSupplyConfig.get(10);
    // The argument is the number already bought: after 3 the next costs 50, after 4 it costs 60,
    // and after 9 the list has run out and its last price holds.
    EXPECT_EQ(boost.priceAfter(3)->num, 50);
    EXPECT_EQ(boost.priceAfter(4)->num, 60);
    EXPECT_EQ(boost.priceAfter(9)->num, 60) << "beyond the list, the last";
    EXPECT_DOUBLE_EQ(boost.bonusAfter(3), 15);
    const WorldFairyLandSupplyRow& soldiers = WorldFairyLandSupplyConfig.get(30);
    EXPECT_EQ(soldiers.priceAfter(7)->num, 20) << "an unlimited supply keeps its first price";
    EXPECT_EQ(soldiers.effect(), WorldFairyLandSupplyRow::kSoldierEffect);
}

TEST_F(ContestRules, TheLevelTextCountsTheConquestsStillWanted) {
    const auto text = [](int level, int conquered) {
        return CCSlgCaveTips::levelText({.id = 1, .fl_level = level, .conquered_num = conquered});
    };
    // Level 3 comes at 6 conquests: 5 made leave one to go, 6 leave none. Level 5 is the top, so
    // its text has no count.
    EXPECT_EQ(text(2, 5), "#G2级#（再被征服1次升至3级）");
    EXPECT_EQ(text(2, 6), "#G2级#（即将升级）");
    EXPECT_EQ(text(5, 30), "Lv.5");
    EXPECT_EQ(CCSlgCaveTips::rowsOf(0, 500), 1) << "an empty line still takes a row";
    // The width is rounded up to whole rows: 1001 over 500 is just more than 2, so 3. A width of 0
    // would give 0 rows and is raised to 1.
    EXPECT_EQ(CCSlgCaveTips::rowsOf(1001, 500), 3);
}

TEST_F(ContestRules, TheAwardTiersMarkTheOwnPlace) {
    const auto tiers = CCSlgRankAward::tiersOf(1001, 1);
    ASSERT_EQ(tiers.size(), 10u);
    EXPECT_EQ(CCSlgRankAward::placeText(tiers, 1000), "1000");
    // The tiers end at 1000. One place further shows as >1000, while 99999 counts as not ranked.
    EXPECT_EQ(CCSlgRankAward::placeText(tiers, 1001), ">1000");
    EXPECT_EQ(CCSlgRankAward::placeText(tiers, 99999), "未上榜");
    const auto marked = [&](int rank) {
        std::vector<int> ids;
        for (const WorldFairyLandAwardRow* tier : tiers) {
            if (CCSlgRankAward::marks(*tier, rank)) ids.push_back(tier->id);
        }
        return ids;
    };
    EXPECT_EQ(marked(4), std::vector<int>{401});
    EXPECT_EQ(marked(1000), std::vector<int>{1001});
    EXPECT_TRUE(marked(1001).empty());
    const auto guild = CCSlgRankAward::tiersOf(1003, 1);
    ASSERT_FALSE(guild.empty());
    EXPECT_EQ(guild.back()->award_range, std::vector<int>{0}) << "the tier for all comes last";
    // marked looks through the first board's tiers and not the guild's; place 0 is no rank and
    // must match none of them.
    EXPECT_TRUE(marked(0).empty());
}

TEST_F(ContestRules, ALogLineIsFormattedSafelyWithWhatTheServerSent) {
    EXPECT_EQ(CCSlgLogNotify::textOf({.lan_id = 173, .content_list = {"青云门", "酆都"}}),
              "门派#G青云门#攻占了酆都，威震四方！");
    // Text 173 has two gaps and gets only one value here, yet the line is still made. Numbers may
    // stand among the texts, as 1200000 does below, and an unknown id gives an empty line.
    EXPECT_EQ(CCSlgLogNotify::textOf({.lan_id = 173, .content_list = {"青云门"}}), "门派#G青云门#攻占了，威震四方！")
        << "a missing value prints as nothing";
    EXPECT_EQ(CCSlgLogNotify::textOf({.lan_id = 172, .content_list = {"甲", "酆都", 1200000}}),
              "#G甲#对酆都的守军造成了#G1200000#点伤害！");
    EXPECT_EQ(CCSlgLogNotify::textOf({.lan_id = 9999}), "");
}

TEST_F(ContestRules, TheStripTakesEachLandsLowestPlace) {
    // Place 3 is listed before 2 and nobody holds 1, so neither taking the first entry nor looking
    // for id 1 would find the right conqueror.
    const SlgCaveInfo land{.id = 4, .conquerors = {{.id = 3, .player_name = "丙"}, {.id = 2, .player_name = "乙"}}};
    ASSERT_NE(CCSlgConqueryShow::firstOf(land), nullptr);
    EXPECT_EQ(CCSlgConqueryShow::firstOf(land)->player_name, "乙");
    EXPECT_EQ(CCSlgConqueryShow::firstOf(SlgCaveInfo{.id = 1}), nullptr);
    EXPECT_EQ(CCSlgConqueryShow::titleOf(4), "uires/fonts/word/font_dtzd7.png");
}

}  // namespace
