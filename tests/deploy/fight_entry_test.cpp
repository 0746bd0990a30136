#include <climits>

#include "support/Journey.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

class FightEntry : public Journey {
protected:
    std::vector<Value> queueRequests() const { return server.received(cmd::BattleQueue); }
    /// Starts a fight and tells what the entry fetched first: the line-up request's payload, if any.
    std::optional<Value> fetchedFor(deployParams params) {
        const size_t before = queueRequests().size();
        Game.deployCom->openBattleFightDelayDeploy(std::make_shared<deployParams>(std::move(params)));
        player.wait(1);
        const std::vector<Value> after = queueRequests();
        return after.size() > before ? std::optional(after.back()) : std::nullopt;
    }
};

TEST_F(FightEntry, EachKindFetchesItsOwnLineUpFirst) {
    EXPECT_EQ(fetchedFor({}), Value::list({0, 0}));
    EXPECT_EQ(fetchedFor({.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 1}),
              Value::list({0, 100101}));
    EXPECT_EQ(fetchedFor({.battle_type = E_BATTLE_TYPE::DAILY_DUP, .dup_id = 1001, .hard_idx = 3}),
              Value::list({0, 100100}));
    EXPECT_EQ(fetchedFor({.battle_type = E_BATTLE_TYPE::BOW_SS_ATK, .player_id = 0}), Value::list({0, 6}));
    EXPECT_EQ(fetchedFor({.battle_type = E_BATTLE_TYPE::MONSTER_II_DUP, .dup_id = 3, .monster_dup_id = 1}),
              Value::list({0, 0}));
    EXPECT_EQ(fetchedFor({.battle_type = E_BATTLE_TYPE::SLG_TROOP, .troop_id = 1}), Value::list({1, 1}));
    // A real ladder opponent, the debate and a team mate are fetched by their own features instead.
    for (const E_BATTLE_TYPE type :
         {E_BATTLE_TYPE::BOW_SS_ATK, E_BATTLE_TYPE::BOW_SS_SIMULATE, E_BATTLE_TYPE::LING_SHAN, E_BATTLE_TYPE::SLG_TEAM})
        EXPECT_FALSE(fetchedFor({.battle_type = type, .player_id = 42})) << int(type);
    EXPECT_FALSE(fetchedFor({.battle_type = E_BATTLE_TYPE::SLG_TROOP}));

    auto kept = std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::BOW_ATK});
    Game.deployCom->openBattleFightDelayDeploy(kept);
    EXPECT_EQ(kept->deploy_type, 4);
}

TEST_F(FightEntry, TheEditorOpensAtOnceOnAHeldLineUpAndAfterAFetchOtherwise) {
    const size_t before = queueRequests().size();
    Game.deployCom->openCCDeployUI(std::make_shared<deployParams>());
    player.wait(1);
    EXPECT_EQ(queueRequests().size(), before);
    Game.deployCom->openCCDeployUI(
        std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::LING_SHAN}));
    player.wait(1);
    ASSERT_EQ(queueRequests().size(), before + 1);
    EXPECT_EQ(queueRequests().back(), Value::list({0, 8}));
}

TEST_F(FightEntry, TroopMessagesNameTheirPlacesAndKeepOnlyOwnAttendantsSoldiers) {
    Game.deployCom->reqSlgChangeTalismanPos(1, 2, 3);
    player.wait(1);
    EXPECT_EQ(server.received(cmd::SlgChangePos).back(), Value::list({1, 22, 2, 22}));

    // A push that names an attendant the player lacks changes only those the player has.
    const int own = Game.attendantDB->getAttendantsList().front().tid;
    arrange([&] { me().push(cmd::SlgAddSoldiers, {.id = 1, .att_soldier_info = {{own, 777}, {2512, 900}}}); });
    EXPECT_EQ(Game.attendantDB->getAttendantDataByTid(own).soldier_num, 777);
    EXPECT_FALSE(Game.attendantDB->isHaveAttendant(2512));

    // Filling a troop gives each of its attendants as many soldiers as it can lead.
    const int marching = Game.deployDB->getDeploySLGList(1).pos.at(0);
    Game.deployCom->reqSLGAddSoldiers(1);
    player.wait(1);
    const AttendantData filled = Game.attendantDB->getAttendantDataByTid(marching);
    EXPECT_EQ(filled.soldier_num, filled.max_soldier_num);

    // An attendant dragged to another troop leaves the first one, and both troops close up their gaps.
    const std::vector<int> before = Game.deployDB->getDeploySLGList(1).pos;
    Game.deployCom->reqSlgChangeAttendantPos(1, 2, 1, 3);
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeploySLGList(2).pos.at(0), before.at(0));
    EXPECT_EQ(Game.deployDB->getDeploySLGList(1).pos.at(0), before.at(1));
    EXPECT_EQ(std::ranges::count(Game.deployDB->getDeploySLGList(1).pos, before.at(0)), 0);

    // Counts at the top of their type: each attendant holds the most that its count holds, and so does the troop.
    const std::vector<int> troop = Game.deployDB->getDeploySLGList(1).pos;
    ASSERT_GE(troop.size(), 2u);
    arrange([&] {
        me().push(cmd::SlgAddSoldiers, {.id = 1, .att_soldier_info = {{troop[0], INT64_MAX}, {troop[1], INT64_MAX}}});
    });
    EXPECT_EQ(Game.attendantDB->getAttendantDataByTid(troop[0]).soldier_num, INT_MAX);
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).soldier_num, INT64_MAX);
}

}  // namespace
