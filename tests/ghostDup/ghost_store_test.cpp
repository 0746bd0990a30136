/*
 * Feeds server records straight into the tower's store and checks what the store, and the screens'
 * helpers that compute from it, make of them. No test here sends a request: the run, the pool and
 * the role's attributes each arrive through onProtocol, and the getters are read directly
 * afterwards. Many answers combine the last record with the floor table, so some tests first put a
 * small table in place of the real one to reach cases the real one lacks. The numbers expected
 * elsewhere rest on the real table, whose main values are pinned by the first test.
 */
#include <climits>

#include "config/GameSystemConfig.h"
#include "config/GhostDupConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "protocol/player.h"
#include "support/GameTest.h"
#include "types/SystemFuncType.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/ghostDup/GhostDupDetailUI.h"
#include "ui/ghostDup/GhostFirstPassAwardUI.h"
#include "ui/ghostDup/GhostSettleAccounts.h"
#include "ui/role/PlayerDB.h"

namespace {

class GhostStore : public GameTest {
protected:
    GhostDupDB& store() { return *Game.ghostDupDB; }
    // Fields a test leaves out take the record's defaults, so each call hands over a whole record
    // and not a change to the one before.
    void take(s2c_ghost_dup_data record) { store().onProtocol(cmd::GhostDupData, record); }
    // The tries left are an attribute of the role and come through the player's data, apart from
    // the run record.
    void tries(int64_t left) {
        Game.playerDB->onProtocol(
            s2c_update_player_attr{{{E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::GHOST_DUP_TIMES), left}}});
    }
};

TEST_F(GhostStore, TheNineFloorsAreTheGivenOnes) {
    ASSERT_EQ(GhostDupConfig.getIds().size(), 9u);
    const GhostDupRow& fifth = GhostDupConfig.at(5);
    EXPECT_EQ(fifth.name, "阴兵借道");
    EXPECT_EQ(fifth.dup_id, 400005);
    EXPECT_EQ(fifth.drop_id, (std::vector<int>{4000501, 4000503}));
    EXPECT_EQ(fifth.first_thru, (AttrList{{E_CURRENCY_ATTR::FIRE_SPIRIT, 300}, {E_CURRENCY_ATTR::SILVER, 50000}}));
    EXPECT_EQ(fifth.award_icon, 10003);
    // The sampled floors sit around the changes: the first talisman slot comes with floor 4 and
    // the fourth position by floor 6.
    const struct {
        int floor, positions, slots, skip;
        std::vector<int> extra;
    } rows[] = {{1, 3, 0, 0, {0}}, {3, 3, 0, 0, {1}}, {4, 3, 1, 0, {0}}, {6, 4, 1, 1, {1}}, {9, 4, 1, 4, {1}}};
    for (const auto& row : rows) {
        const GhostDupRow& floor = GhostDupConfig.at(row.floor);
        EXPECT_EQ(floor.bat_att_num, row.positions) << row.floor;
        EXPECT_EQ(floor.bat_tal_num, row.slots) << row.floor;
        EXPECT_EQ(floor.dh_fast_bat, row.skip) << row.floor;
        EXPECT_EQ(floor.ex_award, row.extra) << row.floor;
        EXPECT_EQ(floor.dh_limit, 0);
        // Holds in both directions: floor 5 must have a first-pass award and the other sampled
        // floors must have none.
        EXPECT_TRUE(floor.first_thru.empty() == (row.floor != 5));
    }
}

TEST_F(GhostStore, OpeningFloorsGoByExactCountsAndASlotWithoutOneIsOpenEverywhere) {
    // The lookup wants a floor whose count equals the position. Position 3 is met on floor 1 and
    // position 4 on floor 6, while 1 and 5 equal no floor's count and fall back to floor 1.
    EXPECT_EQ(store().getDeployAttendantOpenId(1), 1);
    EXPECT_EQ(store().getDeployAttendantOpenId(3), 1);
    EXPECT_EQ(store().getDeployAttendantOpenId(4), 6);
    EXPECT_EQ(store().getDeployAttendantOpenId(5), 1) << "no floor has five positions";
    EXPECT_EQ(store().getDeployTalismanOpenId(1), 4);
    // A talisman slot that no floor's count matches gives 0, not the 1 that positions fall back
    // to.
    EXPECT_EQ(store().getDeployTalismanOpenId(2), 0);
    EXPECT_EQ(store().getDeployHaloOpenId(), std::nullopt);
    EXPECT_EQ(store().getFirstPassCanGetList(), std::vector<int>{5});
}

TEST_F(GhostStore, ARunRecordFillsTheStoreAndItsQueues) {
    take({.ghost_id = 0, .state = 0, .all_thru = 0});
    EXPECT_EQ(store().getOriGhostDupID(), 0);
    // Without a run the original id stays 0, but the current one reads as floor 1, so callers
    // always have a floor to look up.
    EXPECT_EQ(store().getCurGhostDupID(), 1);

    // Keys 1 to 5 are the attendant positions. Talisman keys are split in two groups: 11 is the
    // first slot and 22 the third, which is why 203 lands at index 2.
    take({.ghost_id = 3,
          .state = toInt(E_GHOST_DUP_STATE::DEAD),
          .bat_queue = {{1, 101}, {3, 103}, {11, 201}, {22, 203}, {3, 104}},
          .max_ghost_id = 7,
          .got_ids = {5},
          .relived = 2,
          .all_thru = 9});
    EXPECT_EQ(store().getOriGhostDupID(), 3);
    EXPECT_EQ(store().getCurGhostState(), E_GHOST_DUP_STATE::DEAD);
    EXPECT_EQ(store().getCurDeployAttendantQueue(), (std::vector<int>{101, 0, 104, 0, 0})) << "the later entry wins";
    EXPECT_EQ(store().getCurDeployTalismanQueue(), (std::vector<int64_t>{201, 0, 203}));
    EXPECT_EQ(store().getReviveTimes(), 2);
    EXPECT_EQ(store().calculateNowOpenedMaxDupId(), 7);
    // False although the best floor is already 9, the last one, so the best floor alone does not
    // decide this.
    EXPECT_FALSE(store().checkIsMaxPass());
    EXPECT_TRUE(store().checkFirstPassAwardGot(5));
}

TEST_F(GhostStore, ARefusedRecordLeavesTheRunAndARefusedPoolThePool) {
    take({.ghost_id = 4, .state = toInt(E_GHOST_DUP_STATE::CAN_DRAW_CARD), .all_thru = 4});
    // Carries nothing but a code; taking over its other fields would overwrite the run on floor 4.
    take({.code = 22110001});
    EXPECT_EQ(store().getOriGhostDupID(), 4);
    EXPECT_EQ(store().getCurGhostState(), E_GHOST_DUP_STATE::CAN_DRAW_CARD);

    store().onProtocol(cmd::GhostDupList, s2c_ghost_dup_list{.own_atts = std::vector<rec_attendant>{{.tid = 2107}}});
    ASSERT_EQ(store().getAttendantList().size(), 1u);
    // This reply has no list either, just like the next one. Only the code tells a refusal, which
    // keeps the pool, from an empty pool, which clears it.
    store().onProtocol(cmd::GhostDupList, s2c_ghost_dup_list{.code = 11061});
    EXPECT_EQ(store().getAttendantList().size(), 1u);
    store().onProtocol(cmd::GhostDupList, s2c_ghost_dup_list{});
    EXPECT_TRUE(store().getAttendantList().empty()) << "a missing list is an empty pool";
    EXPECT_TRUE(store().getTalismanList().empty());
}

TEST_F(GhostStore, TheBestFloorDecidesSkippingAndFirstPassAwards) {
    take({.ghost_id = 1, .all_thru = 0});
    EXPECT_FALSE(store().checkThisDupCanShip(1));
    EXPECT_FALSE(store().checkHaveCanGetFirstPassAward());
    take({.ghost_id = 1, .all_thru = 9});
    for (int floor = 1; floor <= 4; ++floor) EXPECT_TRUE(store().checkThisDupCanShip(floor)) << floor;
    // Together with the loop this pins the edge from both sides: with 9 as the best floor, 4 may
    // be skipped and 5 may not.
    EXPECT_FALSE(store().checkThisDupCanShip(5));
    EXPECT_TRUE(store().checkHaveCanGetFirstPassAward());
    // Same best floor as before; only the claimed 5 differs, and 5 is the one floor with such an
    // award.
    take({.ghost_id = 1, .got_ids = {5}, .all_thru = 9});
    EXPECT_FALSE(store().checkHaveCanGetFirstPassAward());
}

TEST_F(GhostStore, TheRedCountIsTheTriesAndOneForAnAwardWhileTheTowerIsOpen) {
    tries(2);
    take({.ghost_id = 0, .all_thru = 6});
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::GHOST_DUP));
    // Two tries and an unclaimed award are waiting, yet a closed tower shows nothing.
    EXPECT_EQ(store().getRedNum(), 0);
    // The tower opens with the condition of its function.
    const AttrTriple rank = GameSystemConfig.at(GhostDupRule::kTowerSystem).condition.at(0);
    Game.playerDB->onProtocol(s2c_update_player_attr{{{rank.type, rank.subtype, rank.num}}});
    ASSERT_TRUE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::GHOST_DUP));
    // Two tries and one for the award of floor 5, which a best floor of 6 has reached. With 4 as
    // the best floor the award drops out and 2 remain.
    EXPECT_EQ(store().getRedNum(), 3);
    take({.ghost_id = 0, .all_thru = 4});
    EXPECT_EQ(store().getRedNum(), 2);
}

TEST_F(GhostStore, OpenFloorsComeFromTheRankWhenTheRunNamesNone) {
    // A max_ghost_id of 0 means that the run names no top floor, and the store then counts the
    // floors the role's rank allows.
    take({.ghost_id = 2, .max_ghost_id = 0});
    EXPECT_EQ(store().calculateNowOpenedMaxDupId(), 9) << "every floor needs no rank";
    EXPECT_EQ(store().getNextOpenMaxPassIdAndNeedDh().second, std::nullopt);
    EXPECT_FALSE(store().isNextDupsOpened());

    GhostDupConfig.substitute(R"({"id": 1, "dh_limit": 2100}
{"id": 2, "dh_limit": 2100}
{"id": 3, "dh_limit": 2200})");
    EXPECT_EQ(store().calculateNowOpenedMaxDupId(), 0);
    // Rank 2100 opens floors 1 and 2 together, and the pair names the higher of them; floor 3
    // waits for 2200 and is left out.
    EXPECT_EQ(store().getNextOpenMaxPassIdAndNeedDh(), (std::pair<int, std::optional<int>>{2, 2100}));
    EXPECT_FALSE(store().isNextDupsOpened());

    // An open floor at the top of its count has none above it.
    take({.ghost_id = 2, .max_ghost_id = INT_MAX});
    // Adding one to this id would overflow an int, so the store has to answer without stepping
    // past it.
    EXPECT_EQ(store().getNextOpenMaxPassIdAndNeedDh(), (std::pair<int, std::optional<int>>{INT_MAX, std::nullopt}));
    EXPECT_FALSE(store().isNextDupsOpened());
}

TEST_F(GhostStore, AwardsFlyOutEvenlyAcrossTheTopOfTheirPanel) {
    for (const int i : {1, 2, 3}) {
        // The width is shared by one more than the number of awards: 400 / (3 + 1) gives steps of
        // 100, so the second lands at 200. The height is the panel's own, which is its top edge.
        EXPECT_EQ(GhostDupDetailUI::awardFlightTarget(i, 3, {400, 300}), (Vec2{100.0 * i, 300})) << i;
    }
}

TEST_F(GhostStore, TheFigureFollowsTheGender) {
    Game.playerDB->setGender(2);
    EXPECT_EQ(store().getRoleSpinePath(), "battle/model/130/skeleton");
    Game.playerDB->setGender(0);
    EXPECT_EQ(store().getRoleSpinePath(), "battle/model/140/skeleton");
}

TEST_F(GhostStore, LogoutLeavesNothingOfTheRunForTheNextPlayer) {
    take({.ghost_id = 5,
          .state = toInt(E_GHOST_DUP_STATE::DEAD),
          .bat_queue = {{1, 2107}},
          .got_ids = {5},
          .all_thru = 6});
    store().onProtocol(cmd::GhostDupList, s2c_ghost_dup_list{.own_atts = std::vector<rec_attendant>{{.tid = 2107}}});
    store().clear();
    EXPECT_EQ(store().getOriGhostDupID(), 0);
    EXPECT_EQ(store().getMaxPassDupID(), 0);
    EXPECT_TRUE(store().getAttendantList().empty());
    // Cleared means five empty positions, not an empty list, so code that reads by position still
    // finds each one.
    EXPECT_EQ(store().getCurDeployAttendantQueue(), std::vector<int>(5, 0));
    EXPECT_FALSE(store().checkFirstPassAwardGot(5));
    EXPECT_EQ(store().getDeployTalismanOpenId(1), 4) << "what the table opens stays";
}

TEST_F(GhostStore, FirstPassEntriesSortUnclaimedThenReachedThenByFloor) {
    // Floor 1 has no award and gets no entry, so the ten entries are floors 2 to 4 and the seven
    // fillers.
    GhostDupConfig.substitute(R"({"id": 1}
{"id": 2, "first_thru": [[1, 1, 10]], "award_icon": 1}
{"id": 3, "first_thru": [[1, 1, 20]], "award_icon": 1}
{"id": 4, "first_thru": [[1, 1, 30]], "award_icon": 1})");
    take({.ghost_id = 0, .got_ids = {2}, .all_thru = 3});
    std::vector<int> order;
    for (const GhostFirstPassEntry& entry : GhostFirstPassAwardUI::updateDataList()) order.push_back(entry.id);
    // Seven fillers count as floor 0, unclaimed and reached; the claimable 3 comes before the locked 4, the claimed 2
    // last.
    EXPECT_EQ(order, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 3, 4, 2}));
}

TEST_F(GhostStore, TheSettlementShowsTheFloorReachedTheRankAndWhatOpensNext) {
    // Rank 0 stands for no place in the list and is shown as beyond its end.
    EXPECT_EQ(GhostSettleAccounts::rankText(0), ">100");
    EXPECT_EQ(GhostSettleAccounts::rankText(57), "57");
    take({.ghost_id = 4, .max_ghost_id = 9});
    // The floor a run stands on is not passed yet, so floor 4 counts as 3 reached. At the top open
    // floor the run's own floor counts, as the 9 below shows.
    EXPECT_EQ(GhostSettleAccounts::reachedFloor(), 3);
    EXPECT_EQ(GhostSettleAccounts::unlockText(), "") << "below the highest open floor nothing opens";
    take({.ghost_id = 9, .max_ghost_id = 9});
    EXPECT_EQ(GhostSettleAccounts::reachedFloor(), 9);
    EXPECT_EQ(GhostSettleAccounts::unlockText(), "") << "the last floor has nothing beyond it";

    GhostDupConfig.substitute(R"({"id": 1, "dh_limit": 0}
{"id": 2, "dh_limit": 0}
{"id": 3, "dh_limit": 2100}
{"id": 4, "dh_limit": 2100}
{"id": 5, "dh_limit": 2200})");
    take({.ghost_id = 2, .max_ghost_id = 0});
    EXPECT_EQ(GhostSettleAccounts::reachedFloor(), 2) << "a run that names no top floor stands at it";
    // Floors 1 and 2 need no rank, so the run is at the top. Rank 2100 then opens 3 and 4, and the
    // text names 4, the highest of them. The expected text is built from the string table, so a
    // change of wording does not break the test.
    EXPECT_EQ(GhostSettleAccounts::unlockText(),
              stringCfgCom.contentfmt("ghost_dup_open_desc", Game.playerDB->getDHName(2100), 4));
}

}  // namespace
