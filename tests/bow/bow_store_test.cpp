// The arena's tables, and the season arena's and ladder's store: the replies it keeps, the refusals it ignores, the
// red dots and the ladder's monster defenders and slogans.
#include <cfloat>
#include <climits>
#include <limits>

#include "config/BowConfig.h"
#include "config/BowSsSloganConfig.h"
#include "config/DungeonConfig.h"
#include "config/MonsterConfig.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "protocol/attendant.h"
#include "support/GameTest.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/role/PlayerDB.h"

namespace {

// Feeds hand-built replies straight into the shared BowDB through onProtocol and reads the outcome
// back through its getters, so no server takes part. The fixture first gives PlayerDB the uid kMe,
// because battle records, plates and animations are judged by whether that uid is involved. Many
// cases work in two steps: a good reply plants values that differ from the defaults, then a
// refusal, a clear or a repeated reply shows what is kept and what is dropped. The expected
// places, bands and awards come from the configuration tables, which the first test pins down.
constexpr int64_t kMe = 7001;

class BowStore : public GameTest {
protected:
    BowStore() { Game.playerDB->onProtocol(s2c_player_info{.player_info = {.uid = kMe, .player_name = "我"}}); }
    BowDB& store() { return *Game.bowDB; }
    // Builds one battle record seen from the attacker: the ranks are the attacker's, and only the
    // attacker gets attendants. Result 1 means the attacker won, so the same value is a win when
    // kMe attacks and a loss when kMe defends; result 2 turns that round. The id is ten times the
    // time, so time 300 gives id 3000 and records with different times have different ids.
    static rec_bow_record record(int kind, int64_t time, int64_t attacker, int64_t defender, int oldRank, int newRank,
                                 int result = 1) {
        rec_bow_record element{.battle_type = kind, .battle_time = time, .a_old_rank = oldRank, .a_new_rank = newRank};
        element.battle_data.id = time * 10;
        element.battle_data.result = result;
        element.battle_data.a_bat_info.attend_id = attacker;
        element.battle_data.b_bat_info.attend_id = defender;
        element.battle_data.a_atd_info = {{.atd_tid = 2101}, {.atd_tid = 2102}};
        return element;
    }
};

TEST_F(BowStore, TheTablesHoldTheGivenRowsInAscendingOrder) {
    EXPECT_EQ(BowSectionConfig.getIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(BowSeasonConfig.getIds(), (std::vector<int>{1, 2, 3, 4, 8, 9}));
    EXPECT_EQ(BowRankConfig.getIds().size(), 9u);
    EXPECT_EQ(BowSsDailyAwardsConfig.getIds().size(), 12u);
    EXPECT_EQ(BowSsWeekAwardsConfig.getIds().size(), 9u);
    EXPECT_EQ(BowSsSloganConfig.getIds().size(), 13u);
    for (const auto* ids :
         {&BowSectionConfig.getIds(), &BowSeasonConfig.getIds(), &BowRankConfig.getIds(),
          &BowSsDailyAwardsConfig.getIds(), &BowSsWeekAwardsConfig.getIds(), &BowSsSloganConfig.getIds()})
        EXPECT_TRUE(std::ranges::is_sorted(*ids));
    const BowSectionRow& top = BowSectionConfig.at(9);
    EXPECT_EQ(top.section_name, "斗神");
    EXPECT_EQ(top.next_score, 9999999);
    EXPECT_EQ(top.award_des, "银两*50万\n灵石*3000");
    EXPECT_EQ(BowSectionConfig.at(1).award_des, "银两*10万\n灵石*1400");
    EXPECT_EQ(BowSectionConfig.at(5).lose_award_1, -3);
    EXPECT_EQ(BowSeasonConfig.at(8).season_name, "四字真言");
    EXPECT_FALSE(BowSeasonConfig.contains(5));
    EXPECT_EQ(BowRankConfig.at(9).award, (AttrList{{E_CURRENCY_ATTR::GOLD, 50}, AttrTriple::item(10100, 4)}));
    // Daily band 9 covers places 101 to 500. Later tests lean on this row: its def_dungeon mans
    // the empty place 150, and its drop_show is the award for place 151.
    const BowAwardRow& daily = BowSsDailyAwardsConfig.at(9);
    EXPECT_EQ(daily.award, (AttrList{{E_CURRENCY_ATTR::SILVER, 180000},
                                     {E_ROLE_ATTR_TYPE::PLAYER, 104, 1000},
                                     {E_CURRENCY_ATTR::BOW_SS_SCORE, 1000}}));
    EXPECT_EQ(daily.drop_show, (AttrList{{E_CURRENCY_ATTR::BOW_SS_SCORE, 50}, {E_ROLE_ATTR_TYPE::PLAYER, 104, 190}}));
    EXPECT_EQ(daily.def_dungeon, 900004);
    // Every defender's section has a monster and a recommended power.
    for (const BowAwardRow& band : BowSsDailyAwardsConfig) {
        // The row is fetched by each band's def_dungeon, so a band that points to a dungeon
        // without a monster is reported here by its id.
        const DungeonRow& section = DungeonConfig.at(band.def_dungeon);
        EXPECT_TRUE(MonsterConfig.contains(section.monster_id)) << band.id;
        EXPECT_GT(section.commend_power, 0);
    }
    EXPECT_EQ(BowSectionConfig.path(9, &BowSectionRow::iconPath), "uires/icon/bow/1.png");
    EXPECT_EQ(BowSsWeekAwardsConfig.path(1, &BowAwardRow::iconPath), "uires/icon/goods/10023.png");
    // An id without a row gives an empty path instead of an error.
    EXPECT_EQ(BowSsWeekAwardsConfig.path(99, &BowAwardRow::iconPath), "");
}

TEST_F(BowStore, SectionsAndBandsFollowTheirRules) {
    // The scores sit on both sides of the thresholds: 49 is still section 1 and 50 opens section
    // 2, while 3599 is section 8 and 3600 opens section 9. Scores below zero fall into the first
    // section, and scores beyond the last threshold stay in the last.
    const std::pair<int64_t, int> sections[] = {{-20, 1}, {0, 1}, {49, 1}, {50, 2}, {3599, 8}, {3600, 9}, {99999, 9}};
    for (const auto& [score, section] : sections) EXPECT_EQ(store().getGrade(score), section) << score;
    // The season arena's board ignores the upper bound; place 0 is the last band.
    const std::pair<int, int> board[] = {{0, 9}, {1, 1}, {3, 3}, {5, 4}, {101, 9}, {5000, 9}};
    for (const auto& [place, band] : board) EXPECT_EQ(store().getMyRankSection(place), band) << place;
    // The daily and weekly lookups do have an end, unlike the board above: daily place 3000 is
    // band 12 and 3001 has none, weekly place 300 is band 9 and 301 has none. Place 0 has no daily
    // band either, although the board puts it in band 9.
    EXPECT_EQ(store().getDailyAwardsIdByRank(3000), 12);
    EXPECT_EQ(store().getDailyAwardsIdByRank(3001), std::nullopt);
    EXPECT_EQ(store().getDailyAwardsIdByRank(0), std::nullopt);
    EXPECT_EQ(store().getWeeklyAwardsIdByRank(300), 9);
    EXPECT_EQ(store().getWeeklyAwardsIdByRank(301), std::nullopt);
    // Three text templates are in use: an open-ended last band names only its first place, a range
    // names both ends, and a band of one place names that place. The lists are indexed from zero,
    // so at(8) is the ninth entry, places 101 to 500.
    EXPECT_EQ(store().getBowRankName(9), stringCfgCom.contentfmt("bow_tips_1", 101));
    EXPECT_EQ(store().getBowSsDailyRankList().at(8).rank_name, stringCfgCom.contentfmt("bow_tips_2", 101, 500));
    EXPECT_EQ(store().getBowSsWeeklyRankList().at(0).rank_name, stringCfgCom.contentfmt("bow_tips_3", 1));
    // Place 0 and places past 3000 share one text, while 3000 itself is still written as a number.
    EXPECT_EQ(store().getBowSsRankStr(0), stringCfgCom.content("bow_ss_tips_2"));
    EXPECT_EQ(store().getBowSsRankStr(3001), stringCfgCom.content("bow_ss_tips_2"));
    EXPECT_EQ(store().getBowSsRankStr(3000), "3000");
}

TEST_F(BowStore, ASeasonWithoutFightsReadsTwoWonOfThreeAndARefusalChangesNothing) {
    // This reply leaves out wins and losts, which reads as two won of three. The next reply gives
    // both as zero and reads as no fights, so a missing count and an explicit zero must stay
    // distinguishable. Leaving out season_type selects season 1.
    store().onProtocol(s2c_bow_data{.season_type = 3, .bow_fightforce = 900});
    EXPECT_EQ(store().getBowData().id, 3);
    EXPECT_EQ(store().getBowData().all_combat_times, 3);
    EXPECT_EQ(store().getBowData().win_combat_times, 2);
    store().onProtocol(s2c_bow_data{.wins = 0, .losts = 0});
    EXPECT_EQ(store().getBowData().all_combat_times, 0);
    EXPECT_EQ(store().getBowData().id, 1);

    // The score and the unclaimed award are planted before the refusals, since an untouched store
    // could otherwise not be told from one that was reset.
    store().onProtocol(s2c_bow_rank{.score = 1300, .award_info = 1});
    store().onProtocol(s2c_bow_data{.code = 5});
    store().onProtocol(s2c_bow_rank{.code = 5});
    EXPECT_EQ(store().getBowData().id, 1);
    EXPECT_EQ(store().getLastRankScore(), 1300);
    EXPECT_FALSE(store().isLastRankAwardGot());
    // Without an error code an empty reply counts as an answer and overwrites: the score drops
    // from 1300 to 0. A missing award_info reads as already collected, whereas 1 reads as still to
    // be collected.
    store().onProtocol(s2c_bow_rank{});
    EXPECT_EQ(store().getLastRankScore(), 0);
    EXPECT_TRUE(store().isLastRankAwardGot());
}

TEST_F(BowStore, FightCountsAndPowersAtTheEndsOfTheirTypesStayThere) {
    // The total of wins and losses is held within int instead of wrapping. Twice INT_MAX stays
    // INT_MAX, while INT_MAX plus INT_MIN fits and must give exactly -1, so the limit applies to
    // the sum. The wins themselves pass through unchanged.
    const struct {
        int wins, losts, all;
    } counts[] = {{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1}, {3, 4, 7}};
    for (const auto& each : counts) {
        store().onProtocol(s2c_bow_data{.wins = each.wins, .losts = each.losts});
        EXPECT_EQ(store().getBowData().all_combat_times, each.all) << each.wins << " " << each.losts;
        EXPECT_EQ(store().getBowData().win_combat_times, each.wins);
    }
    const auto attendant = [](int tid, double attack) {
        rec_attendant record;
        record.id = record.tid = tid;
        record.base_attr = {{.subtype = int(E_FIGHT_ATTR::ATK), .value = attack}};
        return record;
    };
    // Attack weighs 60 a point, so 1000 gives 60000, while the two extreme attacks give powers far
    // outside int64_t. Converting such a double directly is undefined behaviour, hence the
    // expected stop at INT64_MAX and INT64_MIN. The list runs from strongest to weakest, which
    // moves 2103 ahead of 2102.
    Game.attendantDB->initAttendantsList(
        {attendant(2101, DBL_MAX), attendant(2102, std::numeric_limits<double>::lowest()), attendant(2103, 1000)});
    const std::vector<PowerListEntry> list = store().getMaxPowerList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::tuple(list[0].attendant_id, list[0].power), std::tuple(2101, INT64_MAX));
    EXPECT_EQ(std::tuple(list[1].attendant_id, list[1].power), std::tuple(2103, 60000));
    EXPECT_EQ(std::tuple(list[2].attendant_id, list[2].power), std::tuple(2102, INT64_MIN));
}

TEST_F(BowStore, AFailedMatchKeepsTheOpponentAndLogoutForgetsTheAccount) {
    store().onProtocol(s2c_bow_match{.match = {.nick = "对手", .force = 500}});
    store().onProtocol(s2c_bow_match{.code = 3});
    ASSERT_TRUE(store().getMatchData());
    EXPECT_EQ(store().getMatchData()->nick, "对手");
    // The opponent is dropped by clearing BowCom, while the ranks, records and slogan planted
    // below are dropped by clearing the store itself.
    Game.bowCom->clear();
    EXPECT_FALSE(store().getMatchData());

    store().onProtocol(s2c_bow_ss_list{.my_rank = 40});
    store().onProtocol(s2c_bow_rank{.score = 900, .award_info = 1});
    store().onProtocol(s2c_bow_record{.battle_rec_list = {record(2, 300, kMe, 9002, 15, 12)}});
    store().onProtocol(s2c_bow_ss_slogan{.words = "我的话", .id = 0});
    store().clear();
    EXPECT_EQ(store().getBowSsMyRank(), 0);
    EXPECT_EQ(store().getLastRankScore(), 0);
    EXPECT_TRUE(store().getBowRecord(BowRecordKind::LADDER).empty());
    EXPECT_FALSE(store().getBowSsRecordRed());
    EXPECT_EQ(store().getMySloganContent(), "");
    EXPECT_EQ(store().getMySloganId(), kDefaultSlogan);
}

TEST_F(BowStore, ALostDefenceRaisesTheFlagOnceAndTheLadderDotRisesForNewerRecords) {
    // The stored time is the mark that a lost defence must pass. The loss at 200 is newer than
    // 100, so it raises the flag and becomes the new mark.
    Game.localDB->setIntForKey("bowDefLoseTime", 100);
    std::vector<std::string> heard;
    // The reply mixes two season and two ladder records with times out of order. Only the first is
    // a lost defence: kMe attacks in the second and fourth, and in the third the attacker loses.
    const s2c_bow_record reply{.battle_rec_list = {record(1, 200, 9001, kMe, 10, -5), record(2, 300, kMe, 9002, 15, 12),
                                                   record(2, 400, 9003, kMe, 20, 14, 2),
                                                   record(1, 50, kMe, 9004, 10, -3)}};
    store().onProtocol(reply);
    EXPECT_TRUE(store().bowDefLoseRed());
    // The mark moves to the lost defence's own time and not to 400, the newest time in the reply.
    EXPECT_EQ(Game.localDB->getIntForKey("bowDefLoseTime"), 200);
    EXPECT_TRUE(store().getBowSsRecordRed());

    const std::vector<BowRecord> ladder = store().getBowRecord(BowRecordKind::LADDER);
    ASSERT_EQ(ladder.size(), 2u);
    // Ladder records come back newest first, although the reply gave 300 before 400.
    EXPECT_EQ(ladder[0].time, 400);
    EXPECT_TRUE(ladder[0].isWin);  // defended: the attacker lost
    EXPECT_TRUE(ladder[1].isWin);
    EXPECT_EQ(ladder[1].old_rank, 15);
    EXPECT_EQ(ladder[1].new_rank, 12);
    EXPECT_EQ(ladder[1].a_player.att_tid_list, (std::vector<int>{2101, 2102}));
    EXPECT_EQ(store().getBowRecord(BowRecordKind::SEASON).size(), 2u);

    // Both flags are lowered by hand before the same reply is sent again. Nothing in it is newer
    // than what was already seen, so they must stay down; without the reset they would still be up
    // from the first reply.
    store().resetBowDefLoseRed();
    store().clearBowSsRecordRed();
    store().onProtocol(reply);
    EXPECT_FALSE(store().bowDefLoseRed());
    EXPECT_FALSE(store().getBowSsRecordRed());
    // A reply replaces the kept records instead of adding to them, so an empty one empties the
    // list.
    store().onProtocol(s2c_bow_record{});
    EXPECT_TRUE(store().getBowRecord(BowRecordKind::LADDER).empty());
}

TEST_F(BowStore, EmptyPlacesAreHeldByTheirBandsMonster) {
    // Places 1 and 150 name nobody and get a monster. Place 151 lies in the same band as 150 but
    // has a player, so it keeps that player's name and power. Place 3005 has a nick without a
    // player id and lies past the last daily band, which ends at 3000; it keeps its nick and gets
    // no dungeon.
    store().onProtocol(s2c_bow_ss_list{.ss_opp_info = {{.rank = 1},
                                                       {.rank = 150},
                                                       {.rank = 151, .player_id = 9001, .nick = "道友", .ss_power = 77},
                                                       {.rank = 3005, .nick = "远方", .ss_power = 5}},
                                       .my_rank = 151,
                                       .ss_fightforce = 600});
    const std::vector<BowSsData>& list = store().getBowSsList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].dup_id, 900012);
    EXPECT_EQ(list[1].dup_id, 900004);
    const DungeonRow& section = DungeonConfig.at(900004);
    EXPECT_EQ(list[1].monster_id, section.monster_id);
    EXPECT_EQ(list[1].power, section.commend_power);
    EXPECT_EQ(list[1].player_name, MonsterConfig.at(section.monster_id).name);
    EXPECT_EQ(list[1].bust, MonsterConfig.at(section.monster_id).spine_ani);
    EXPECT_EQ(list[2].player_name, "道友");
    EXPECT_EQ(list[2].dup_id, 0);
    EXPECT_EQ(list[3].player_name, "远方");
    EXPECT_EQ(list[3].dup_id, 0);
    EXPECT_EQ(store().getBowSsDataByPlayerId(9001)->rank, 151);
    EXPECT_EQ(store().getBowSsMyPower(), 600);
    // A refused list keeps the last.
    store().onProtocol(s2c_bow_ss_list{.code = 4});
    EXPECT_EQ(store().getBowSsList().size(), 4u);
    EXPECT_EQ(store().getRankAward(), BowSsDailyAwardsConfig.at(9).drop_show);
    // Place 0 belongs to no daily band, so there is no award to show, while 151 above took the one
    // of band 9.
    store().setBowSsMyRank(0);
    EXPECT_EQ(store().getRankAward(), std::nullopt);
}

TEST_F(BowStore, OwnWordsShowOnlyDownToPlaceTwenty) {
    const auto isStock = [](const std::string& text) {
        return std::ranges::any_of(BowSsSloganConfig, [&](const BowSsSloganRow& row) { return row.slogan == text; });
    };
    // An id of 0 asks for the player's own words and any other id for that stock row. Places 0 and
    // 20 still show own words; a chosen stock row wins over them at place 5 and is also shown at
    // place 40.
    EXPECT_EQ(store().getSloganByRank(20, "我的话", 0), "我的话");
    EXPECT_EQ(store().getSloganByRank(0, "我的话", 0), "我的话");
    EXPECT_EQ(store().getSloganByRank(5, "我的话", 3), BowSsSloganConfig.at(3).slogan);
    EXPECT_EQ(store().getSloganByRank(40, "我的话", 7), BowSsSloganConfig.at(7).slogan);
    // Place 21 is the first where own words are withheld. The replacement is random, so the test
    // can only ask that it is one of the table's rows.
    EXPECT_TRUE(isStock(store().getSloganByRank(21, "我的话", 0)));
    // Drawn anew on each call.
    std::set<std::string> drawn;
    // With no own words a stock slogan is drawn even at place 5. The set drops repeats, so more
    // than three entries after 60 calls shows that the draw is not fixed, without relying on a
    // particular sequence.
    for (int call = 0; call < 60; ++call) drawn.insert(store().getSloganByRank(5, "", 0));
    EXPECT_GT(drawn.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(drawn, isStock));
}

TEST_F(BowStore, PlatesAndAnimationsByPlace) {
    EXPECT_EQ(store().getRankIcon(1, 9001), "uires/ladder/board_tt13.png");
    // The first three places have plates of their own, even for the player; from there on the
    // plate depends on whether the uid is kMe, as the two calls for place 8 show.
    EXPECT_EQ(store().getRankIcon(3, kMe), "uires/ladder/board_tt15.png");
    EXPECT_EQ(store().getRankIcon(8, kMe), "uires/ladder/board_tt17.png");
    EXPECT_EQ(store().getRankIcon(8, 9001), "uires/ladder/board_tt16.png");
    EXPECT_EQ(store().getRankHeadIcon(2), (std::pair<std::string, double>{"uires/icon/bow/4.png", 0.64}));
    EXPECT_EQ(store().getRankHeadIcon(9), (std::pair<std::string, double>{"uires/ladder/board_tt12.png", 1}));
    EXPECT_EQ(store().getStairAnimationName(1), "chen");
    EXPECT_EQ(store().getRankAnimationName(3), "lan");
    EXPECT_EQ(store().getStairAnimationName(4), std::nullopt);
    EXPECT_TRUE(store().getSelfSpineAnimationName(kMe));
    EXPECT_FALSE(store().getSelfSpineAnimationName(9001));
}

}  // namespace

namespace {

TEST_F(BowStore, TheSeasonBoostRoundsUpAndWeighsAttackAboveHitPoints) {
    // Replaces season 1 with a row whose outcome can be worked out by hand: 15000 stands against a
    // neutral 10000, a factor of 1.5, and only attendant 2101 is on the list.
    BowSeasonConfig.substitute(
        R"({"id": 1, "season_name": "妖行天下", "effect_multi": 15000, "attends_list": [2101]})");
    const auto attrs = [](std::vector<std::pair<E_FIGHT_ATTR, double>> values) {
        std::vector<rec_attr> list;
        for (const auto& [attr, value] : values) list.push_back({.subtype = int(attr), .value = value});
        return list;
    };
    const auto attendant = [](int tid, std::vector<rec_attr> base) {
        rec_attendant record;
        record.id = tid;
        record.tid = tid;
        record.base_attr = std::move(base);
        return record;
    };
    Game.attendantDB->initAttendantsList({attendant(2101, attrs({{E_FIGHT_ATTR::ATK, 101}})),
                                          attendant(2102, attrs({{E_FIGHT_ATTR::ATK, 1000}})),
                                          attendant(2103, attrs({{E_FIGHT_ATTR::HP, 1000}}))});
    // The boost follows the current season, so season 1 has to be set before any attribute or
    // power is read.
    store().onProtocol(s2c_bow_data{.season_type = 1});
    // 101 times 1.5 is 151.5, rounded up to 152. Attendant 2102 is not on the season's list and
    // keeps its 1000.
    EXPECT_EQ(store().getFinalAttr(2101).front().value, 152);
    EXPECT_EQ(store().getFinalAttr(2102).front().value, 1000);
    // The boost is worked out on a copy: the attendant's own record must still read 101, or each
    // reading would boost it again.
    EXPECT_EQ(Game.attendantDB->getAttendantDataByTid(2101).base_attr.front().value, 101);
    EXPECT_DOUBLE_EQ(store().getAttendantFac(2101), 1.5);
    // Attack counts 60 a point and hit points 10, so the same 1000 gives 60000 or 10000. That puts
    // 2103 ahead of the boosted 2101 in the list below.
    EXPECT_DOUBLE_EQ(store().getBowPower(2102), 60000);
    EXPECT_DOUBLE_EQ(store().getBowPower(2103), 10000);
    const std::vector<PowerListEntry> list = store().getMaxPowerList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().attendant_id, 2102);
    EXPECT_EQ(list.back().attendant_id, 2101);  // 152 attack weighs 9120
    // A season without a row holds its id alone and boosts nobody.
    const BowSeasonData unknown = store().getBowSeasonData(6);
    EXPECT_EQ(unknown.id, 6);
    EXPECT_EQ(unknown.fac, 10000);
    EXPECT_TRUE(unknown.attends_list.empty());
}

}  // namespace
