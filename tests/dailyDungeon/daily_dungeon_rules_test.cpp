// The daily dungeons' and the monster dungeon's rules, on tables of their own.
#include <climits>

#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/MkMonsterDupConfig.h"
#include "config/ShopConfig.h"
#include "data/GameSystemCom.h"
#include "protocol/monster_dup.h"
#include "support/GameTest.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"

namespace {

// Puts small tables in place of the game's, so the rules are checked on known rows: group 1001 has
// sections 901 to 910 as difficulties 1 to 10, group 2001 has 921 to 923. Section 5 is needed
// because 904 points to it by dup_limit and the lock text shows its name.
struct DailyDungeonRules : GameTest {
    DailyDungeonRules() {
        DailyDungeonConfig.substitute(
            R"({"id": 1001, "type": 1, "name": "妖言惑众", "dup_id_list": [901, 902, 903, 904, 905, 906, 907, 908, 909, 910]}
{"id": 2001, "type": 2, "name": "天雷劫海", "dup_id_list": [921, 922, 923]})");
        std::string sections = R"({"id": 5, "name": "1-5", "type": 1})";
        for (int id : {901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 921, 922, 923}) {
            const int belong = id < 920 ? 1001 : 2001;
            std::string extra;
            // Two conditions on the same attribute, one asking for 3500 and one for 1, so the lock
            // text tells which of them was used.
            if (id == 903) extra = R"(, "condition": [[6, 103, 3500], [6, 103, 1]])";
            if (id == 904) extra = R"(, "dup_limit": 5)";
            sections +=
                formatText("\n{\"id\": %s, \"name\": \"%s\", \"type\": 5, \"belong\": %s%s}", id, id, belong, extra);
        }
        DungeonConfig.substitute(sections);
    }
    DailyDungeonCom& dd() { return *Game.ddCom; }
    DailyDungeonDB& db() { return Game.ddCom->getDB(); }
};

TEST_F(DailyDungeonRules, ALockNamesTheFirstUnmetRuleOnly) {
    // With 8 passed, difficulties 3 and 4 still show their own locks, 9 is open as the one after
    // the last pass, and 10 waits for 9.
    db().setDupLst({{.id = 1001, .thru_num = 8}});
    const AttrTriple rank{E_ROLE_ATTR_TYPE::PLAYER, 103, 3500};
    // The first condition is unmet; the second, met or not, is never read.
    EXPECT_EQ(dd().getLimitStr(3, 1001), Game.gameSystemCom->getConditionStr(rank));
    EXPECT_EQ(dd().getLimitStr(4, 1001), "达到1-5关后开启");
    EXPECT_EQ(dd().getLimitStr(9, 1001), "");
    EXPECT_EQ(dd().getLimitStr(10, 1001), "通过上一个难度开启");
    EXPECT_TRUE(dd().isOpen(9, 1001));
    EXPECT_FALSE(dd().isOpen(11, 1001)) << "beyond the list no difficulty opens";
    db().setDupLst({{.id = 1001, .thru_num = 0}});
    EXPECT_TRUE(dd().isOpen(1, 1001));
    EXPECT_EQ(dd().getLimitStr(2, 1001), "通过上一个难度开启");
}

TEST_F(DailyDungeonRules, PassesAndCountsAreTodaysGroupsOnly) {
    // Three passes cover 901 to 903, so 904 is not passed though its group is open. A section
    // answers with its group's count, so 907 gives 2, and its difficulty is its place in the list,
    // 7.
    db().setDupLst({{.id = 1001, .thru_num = 3, .left_time = 2, .buy_time = 1}});
    EXPECT_TRUE(dd().isPassDup(903));
    EXPECT_FALSE(dd().isPassDup(904));
    EXPECT_TRUE(dd().isOpenDungeon(904));
    EXPECT_EQ(dd().getRemainTimesByDupId(907), 2);
    EXPECT_EQ(dd().getResetTimes(1001), 1);
    EXPECT_EQ(dd().getDifficultyOf(907), 7);
    // Group 2001 is closed today: nothing of it counts, whatever was passed before.
    EXPECT_FALSE(dd().isPassDup(921));
    EXPECT_FALSE(dd().isOpenDungeon(921));
    EXPECT_EQ(dd().getRemainTimes(2001), 0);
    EXPECT_EQ(dd().getMaxPass(2001), 0);
}

TEST_F(DailyDungeonRules, APushMarksANewPassOnceAndOnlyForAListedGroup) {
    db().setDupLst({{.id = 1001, .thru_num = 1, .left_time = 2}});
    db().updateData({.id = 2001, .thru_num = 5});
    EXPECT_FALSE(db().checkInNew(2001));
    EXPECT_FALSE(dd().isDupOpen(2001)) << "a pushed group without an entry is dropped";
    db().updateData({.id = 1001, .thru_num = 1, .left_time = 1});
    EXPECT_FALSE(db().checkInNew(1001)) << "a spent challenge is no pass";
    db().updateData({.id = 1001, .thru_num = 2, .left_time = 1});
    // Two pushes raise the passes from 1 to 3, yet a single removeInNew clears the mark: it is a
    // flag on the group and not a count.
    db().updateData({.id = 1001, .thru_num = 3, .left_time = 0});
    EXPECT_TRUE(db().checkInNew(1001));
    db().removeInNew(1001);
    EXPECT_FALSE(db().checkInNew(1001));
    // The marks outlive the next full list.
    db().updateData({.id = 1001, .thru_num = 4});
    db().setDupLst({{.id = 1001, .thru_num = 4}});
    EXPECT_TRUE(db().checkInNew(1001));
    EXPECT_EQ(dd().getMaxPass(1001), 4);
}

TEST_F(DailyDungeonRules, TheRememberedDifficultyIsKeptPerGroupAndPlayer) {
    // With nothing stored the answer is difficulty 1. Storing 6 for one group leaves the other at
    // 1, since the group's id is part of the key.
    EXPECT_EQ(dd().getCurSelectId(1001), 1);
    dd().setCurSelectId(1001, 6);
    EXPECT_EQ(dd().getCurSelectId(1001), 6);
    EXPECT_EQ(dd().getCurSelectId(2001), 1);
    EXPECT_TRUE(dd().getKey(1001).starts_with("dailyDungeon1001"));
}

struct MonsterDungeonStore : GameTest {
    MonsterIIDupDB& store() { return *Game.monsterIIDupDB; }
    // Hands the store a reply as if the server had sent it. An empty passed or sweeps leaves that
    // field out of the message, as in the failed reply below.
    void receive(std::optional<int> passed, std::optional<int> sweeps, int code = 0) {
        store().onProtocol(cmd::MonsterDupData.id, {.code = code, .mk_id = passed, .fast_times = sweeps});
    }
};

TEST_F(MonsterDungeonStore, TheCurrentFloorIsTheOneAfterThePassedUpToTheLast) {
    EXPECT_EQ(store().getPassDupID(), 0);
    EXPECT_EQ(store().getCurDupId(), 1);
    EXPECT_EQ(store().getSweepTimes(), 0);
    EXPECT_EQ(store().getMaxDupId(), MkMonsterDupConfig.getIds().back());
    const int last = store().getMaxDupId();
    // The current floor is passed + 1, held at the last floor. INT_MAX is the sharp case, as
    // adding 1 to it would overflow an int.
    for (const auto& [passed, current] : {std::pair{0, 1}, {3, 4}, {last - 1, last}, {last, last}, {INT_MAX, last}}) {
        receive(passed, 2);
        EXPECT_EQ(store().getCurDupId(), current) << passed;
    }
    // The loop ended with INT_MAX passed, so the store now stands on the last floor.
    EXPECT_EQ(store().getCurMonsterData().dup_id, MkMonsterDupConfig.at(last).dup_id);
    EXPECT_FALSE(store().getCurMonsterData().name.empty());
}

TEST_F(MonsterDungeonStore, AFailedReplyLeavesTheStandingAndLogoutEmptiesIt) {
    receive(4, 2);
    receive({}, {}, 11061);
    EXPECT_EQ(store().getPassDupID(), 4);
    EXPECT_EQ(store().getSweepTimes(), 2);
    store().clear();
    EXPECT_EQ(store().getPassDupID(), 0);
    EXPECT_EQ(store().getCurDupId(), 1);
    EXPECT_EQ(store().getSweepTimes(), 0);
}

TEST_F(MonsterDungeonStore, TheRedCountKeepsTheFirstAnswerOnWhetherTheDungeonIsOpen) {
    // Nobody is logged in, so the dungeon is closed at the first question, and stays so for the count.
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::MONSTER_II_DUP));
    receive(2, 3);
    // Three sweeps are left, but a dungeon taken as closed counts none of them.
    EXPECT_EQ(store().getRedNum(), 0);
}

TEST_F(MonsterDungeonStore, AShopGateOfAFloorOpensOnceThatFloorIsPassed) {
    ShopConfig.substitute(R"({"id": 1, "page": 11, "item_id": 10101, "mk_dup": 5, "discount_price": [[1, 12, 5]]})");
    const ShopItemData goods{.id = 1};
    receive(4, 0);
    ASSERT_EQ(store().getCurDupId(), 5);
    // Standing on floor 5 isn't enough: the gate wants 5 passed. With INT_MAX passed the goods
    // stay open, though the current floor is then only the last one.
    EXPECT_FALSE(Game.shopCom->checkMkDup(goods).ok);
    receive(5, 0);
    EXPECT_TRUE(Game.shopCom->checkMkDup(goods).ok);
    receive(INT_MAX, 0);
    EXPECT_TRUE(Game.shopCom->checkMkDup(goods).ok);
}

}  // namespace
