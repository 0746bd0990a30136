/*
 * Checks how line-ups are stored, both from hand-made messages and in exchanges with the test
 * server. queueOf builds a message that initDeployList stores directly; other tests send requests
 * through DeployCom, wait for the reply and read DeployDB again, so a read before the wait would
 * still see the old record. Where the server's own checks matter, a Bot sends the save command and
 * reads the result code. The last tests need no exchange and look at the rules for line-up kinds,
 * halos and the tower's open places.
 */
#include "config/BattleRestrainConfig.h"
#include "server/features/deploy.h"
#include "server/features/talisman.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"

namespace {

class LineUpStore : public Journey {
protected:
    // Makes a message with one record. The flag separates line-ups of fight kinds (0) from troops
    // (1), type is the kind or the troop number, and ids pairs a place code with an attendant or
    // talisman id.
    static s2c_battle_queue queueOf(int flag, int type, std::vector<rec_battle_local> ids) {
        return {.deploy_info = {{.flag = flag, .type = type, .power = 1200, .uphand = 30, .ids = std::move(ids)}}};
    }
};

TEST_F(LineUpStore, PlacesBecomePositionsAndSlotsAndStrayCodesAreIgnored) {
    // Codes 1 to 5 are positions, 11 is the first talisman slot and 22 the third. The second slot
    // gets nothing here and reads 0, as do positions 2, 4 and 5.
    Game.deployDB->initDeployList(queueOf(0, 4, {{1, 2101}, {3, 2205}, {11, 501}, {22, 730}}));
    DeployRecord record = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_ATK);
    EXPECT_EQ(record.pos, (std::vector<int>{2101, 0, 2205, 0, 0}));
    EXPECT_EQ(record.talisman_list, (std::vector<int64_t>{501, 0, 730}));
    EXPECT_EQ(std::pair(record.power, record.uphand), (std::pair<int64_t, int64_t>(1200, 30)));

    // Codes that name no position or slot would write past the record.
    Game.deployDB->initDeployList(
        queueOf(0, 4, {{0, 1}, {6, 2}, {10, 3}, {15, 4}, {20, 5}, {29, 6}, {-3, 7}, {2, 2107}}));
    record = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::BOW_ATK);
    // Of the eight codes just 2 names a place. The earlier 2101 and 2205 are gone too, so a
    // message replaces the record as a whole and does not merge into it.
    EXPECT_EQ(record.pos, (std::vector<int>{0, 2107, 0, 0, 0}));
    EXPECT_EQ(record.talisman_list, (std::vector<int64_t>{0, 0, 0}));
}

TEST_F(LineUpStore, KindsAndTroopsAreKeptApartAndAnUnknownOneReadsEmpty) {
    Game.deployDB->initDeployList(queueOf(1, 3, {{1, 2101}}));
    EXPECT_EQ(Game.deployDB->getDeploySLGListByType(3).pos.at(0), 2101);
    // Number 3 came with flag 1, so it is a troop and must not turn up among the line-ups of fight
    // kinds.
    EXPECT_FALSE(Game.deployDB->findDeployList(3));

    const DeployRecord never = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::LING_SHAN);
    // A kind that was not received has an empty pos, not five zeros, so reading it with at()
    // throws; test for empty first.
    EXPECT_TRUE(never.pos.empty());
    EXPECT_TRUE(never.talisman_list.empty());
    EXPECT_FALSE(Game.deployDB->checkIsInDeploy(2101, E_DEPLOY_TYPE::LING_SHAN));

    const DeployRecord troop = Game.deployDB->getDeploySLGList(4);
    EXPECT_TRUE(troop.pos.empty());
    // A troop that was not received still has its three talisman slots, all 0, though pos is
    // empty. The find call tells it apart from a stored troop.
    EXPECT_EQ(troop.talisman_list, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_FALSE(Game.deployDB->findDeploySLGList(4));
}

TEST_F(LineUpStore, TheServerSendsTheSavedLineUpAtLoginAndAfterASave) {
    const DeployRecord main = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT);
    ASSERT_FALSE(main.pos.empty());
    EXPECT_NE(main.pos.at(0), 0);
    EXPECT_TRUE(Game.deployDB->checkIsInDeploy(main.pos.at(0)));
    EXPECT_NE(Game.deployDB->getNormalDupSoldierNum(), 0);

    // Swapping the first two is enough to tell the saved line-up from the old one by its first
    // position.
    std::vector<int> swapped = {main.pos.at(1), main.pos.at(0)};
    Game.deployCom->reqToDeployTroops(0, swapped, {});
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.at(0), swapped.at(0));

    // A refused save changes nothing on either end.
    refuse(cmd::DeployQueue, ResultCode::BadLineUp);
    Game.deployCom->reqToDeployTroops(0, {main.pos.at(2)}, {});
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.at(0), swapped.at(0));

    // A new login fetches the line-up afresh, so the next check reads what the server kept and not
    // what the client remembered.
    relogin();
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.at(0), swapped.at(0));

    // The server keeps only real kinds, its own attendants, each once.
    const auto code = [&](int kind, std::vector<int> attendants) {
        // A new bot for each call uses the player's account and sends the command itself: a 0, the
        // kind, then three counted lists for the attendants, the main talisman and the other
        // talismans.
        Bot bot(server, server::World::kDemoAccount);
        bot.ask(cmd::DeployQueue,
                {0, kind, counted(attendants), counted(std::vector<int>{}), counted(std::vector<int>{})});
        return bot.lastCode();
    };
    EXPECT_EQ(code(100101, {swapped.at(0)}), ResultCode::Ok);
    // Neither 3 nor 99901 is a line-up kind, while the daily 100101 above is one. The next call
    // repeats an attendant, and the last names one that the account lacks, where any refusal will
    // do.
    EXPECT_EQ(code(3, {swapped.at(0)}), ResultCode::BadLineUp);
    EXPECT_EQ(code(99901, {swapped.at(0)}), ResultCode::BadLineUp);
    EXPECT_EQ(code(0, {swapped.at(0), swapped.at(0)}), ResultCode::BadLineUp);
    EXPECT_NE(code(0, {2512}), ResultCode::Ok);
}

TEST_F(LineUpStore, TheServerSavesOnlyTalismansThatTheAccountHolds) {
    constexpr int kKind = toInt(E_DEPLOY_TYPE::BOW_ATK);
    const int lead = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.at(0);
    // The vault is keyed by talisman id, so its first key is a talisman that the player holds.
    const int64_t mine = me().state<server::TalismanVault>().talismans.begin()->first;
    server::Player& rival = server.player("rival1");
    // The rival needs a talisman of its own, so that an id exists on the server but belongs to
    // someone else.
    arrange([&] { rival.grant({{E_ROLE_ATTR_TYPE::TALISMAN, 6011, 1}}); });
    ASSERT_FALSE(rival.state<server::TalismanVault>().talismans.empty());
    const int64_t theirs = rival.state<server::TalismanVault>().talismans.begin()->first;

    const auto save = [&](int64_t mainTalisman, std::vector<int64_t> others = {}) {
        Bot bot(server, server::World::kDemoAccount);
        bot.ask(cmd::DeployQueue, {0, kKind, counted(std::vector<int>{lead}),
                                   counted(std::vector<int64_t>{mainTalisman}), counted(others)});
        return bot.lastCode();
    };
    ASSERT_EQ(save(mine), ResultCode::Ok);
    // Taken after an accepted save that holds a talisman, so the loop can tell an untouched
    // line-up from a cleared one.
    const server::LineUp saved = server::lineUpOf(me(), kKind);
    EXPECT_EQ(saved.talismans.at(0), mine);

    // Another player's talisman, a made-up one, or either beside one's own is refused, and the saved line-up stays.
    for (const auto& [mainTalisman, others] : std::vector<std::pair<int64_t, std::vector<int64_t>>>{
             {theirs, {}}, {987654321, {}}, {mine, {theirs}}, {mine, {-1}}}) {
        // A valid main talisman does not carry a bad one through: mine beside theirs, or beside
        // -1, is refused as a whole.
        EXPECT_EQ(save(mainTalisman, others), ResultCode::BadLineUp) << mainTalisman;
        EXPECT_EQ(server::lineUpOf(me(), kKind).talismans, saved.talismans);
    }
    EXPECT_FALSE(rival.state<server::TalismanVault>().talismans.empty());
}

TEST_F(LineUpStore, ARefusedCountKeepsTheOneHeld) {
    const int64_t held = Game.deployDB->getNormalDupSoldierNum();
    refuse(cmd::NormalDupSoldier);
    Game.deployCom->reqNormalDupSoliderNum();
    player.wait(1);
    // The refused reply must not overwrite the number held since login, for instance with 0.
    EXPECT_EQ(Game.deployDB->getNormalDupSoldierNum(), held);
}

TEST_F(LineUpStore, ALateOrGarbledLineUpLeavesTheHeldOne) {
    const std::vector<int> held = Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos;
    server.mishaps.garble(cmd::BattleQueue);
    Game.deployCom->reqDeployTroopsData(0);
    player.wait(1);
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos, held);

    // The reply is held back by 5. At 1 the callback has not run and the old line-up is still
    // readable; after 6 more, at 7, it has run.
    delay(cmd::BattleQueue, 5);
    bool answered = false;
    // The callback writes to a local variable by reference, so the late reply has to arrive before
    // the test returns. The longer wait below sees to that.
    Game.deployCom->reqDeployTroopsData(0, {this, [&] { answered = true; }});
    player.wait(1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos, held);
    player.wait(6);
    EXPECT_TRUE(answered);
}

TEST_F(LineUpStore, LogoutLeavesNothingOfTheAccount) {
    // Gives the session a current rules object and a skip choice, so that the logout has something
    // to clear.
    Game.deployCom->initDeployDelegate(std::make_shared<deployParams>());
    Game.deployDB->setSkipList(E_BATTLE_TYPE::GHOST_DUP, true);
    EXPECT_TRUE(Game.deployDB->getIsSkip(E_BATTLE_TYPE::GHOST_DUP));
    relogin("novice");
    EXPECT_FALSE(Game.deployDB->getIsSkip(E_BATTLE_TYPE::GHOST_DUP));
    EXPECT_FALSE(Game.deployCom->getDeployDelegete());
    EXPECT_FALSE(Game.deployDB->findDeploySLGList(1));
    // The main line-up is not empty because the new account's own login has filled it again.
    EXPECT_FALSE(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).pos.empty());
}

TEST_F(LineUpStore, EachFightKindHasItsLineUpKind) {
    const auto kind = [](E_BATTLE_TYPE type, deployParams params = {}) {
        return DeployCom::getDeployTypeByBattleType(type, params);
    };
    EXPECT_EQ(kind(E_BATTLE_TYPE::NORMAL_DUP), 0);
    // The number of a daily line-up comes from the group and the difficulty: in group 1001
    // difficulty 1 gives 100101, but difficulty 3 gives 100100.
    EXPECT_EQ(kind(E_BATTLE_TYPE::DAILY_DUP, {.dup_id = 1001, .hard_idx = 1}), 100101);
    EXPECT_EQ(kind(E_BATTLE_TYPE::DAILY_DUP, {.dup_id = 1001, .hard_idx = 3}), 100100);
    EXPECT_EQ(kind(E_BATTLE_TYPE::BOW_SS_SIMULATE), 6);
    EXPECT_EQ(kind(E_BATTLE_TYPE::BOW_SS_DEF), 5);
    // These kinds share number 0 with the main line-up. SLG_TROOP answers 0 as well, although
    // troops are stored apart under their troop number.
    for (const E_BATTLE_TYPE type : {E_BATTLE_TYPE::MONSTER_II_DUP, E_BATTLE_TYPE::SLG_TREASURE,
                                     E_BATTLE_TYPE::MYSTERY_DUP, E_BATTLE_TYPE::GHOST_DUP, E_BATTLE_TYPE::SLG_TROOP})
        EXPECT_EQ(kind(type), 0) << int(type);
    EXPECT_EQ(kind(E_BATTLE_TYPE::MONSTER_DUP), 7);
    EXPECT_EQ(kind(E_BATTLE_TYPE::LING_SHAN), 8);
}

TEST_F(LineUpStore, HalosCountRacesAndNameTheirIconsAndSteps) {
    // 2107, 2108 and 2109 are ghosts, 2102 and 2103 sprites; 2101 a demon, 2106 and 2111 monsters.
    EXPECT_EQ(DeployDB::getHaloList({2107, 2108, 2109, 2102, 2103}), (HaloCountMap{{0, 0}, {1, 2}, {3, 3}}));
    EXPECT_EQ(DeployDB::getHaloList({2107, 2108, 2102, 2101, 0}), (HaloCountMap{{0, 3}, {1, 1}, {2, 1}, {3, 2}}));
    // The number is 700 plus ten times the race plus the count less 2: race 3 with five gives 700
    // + 30 + 3 = 733, race 1 with two gives 710, and no halo, race 0 with 3, gives 701.
    EXPECT_EQ(DeployDB::getHaloIcon(3, 5), "battle/bufficon/733.png");
    EXPECT_EQ(DeployDB::getHaloIcon(1, 2), "battle/bufficon/710.png");
    EXPECT_EQ(DeployDB::getHaloIcon(0, 3), "battle/bufficon/701.png");

    const auto ids = [](const std::vector<HaloRow>& rows) {
        std::vector<int> list;
        for (const HaloRow& row : rows) list.push_back(row.id);
        return list;
    };
    deployParams monster{.battle_type = E_BATTLE_TYPE::MONSTER_DUP};
    // A row id joins race and step, so race 2 has 23, 24 and 25 for three, four and five
    // attendants. Monster fights use rows numbered 100 higher, and race 0 has a single row.
    EXPECT_EQ(ids(DeployDB::getHaloDataList(2)), (std::vector<int>{23, 24, 25}));
    EXPECT_EQ(ids(DeployDB::getHaloDataList(2, &monster)), (std::vector<int>{123, 124, 125}));
    EXPECT_EQ(ids(DeployDB::getHaloDataList(0)), std::vector<int>{0});
    const std::vector<HaloRow> sprites = DeployDB::getHaloDataList(1, &monster);
    EXPECT_EQ(sprites.at(0).title, "上阵3个妖族：");
    EXPECT_EQ(sprites.at(0).desc, "对魔族共鸣或无共鸣阵容伤害+30%");
    EXPECT_EQ(BattleRestrainConfig.getIds().size(), 26u);
    EXPECT_EQ(BattleRestrainConfig.get(35).attr_percent, (AttrList{{E_ROLE_ATTR_TYPE::FIGHT, 0, 1500}}));
}

TEST_F(LineUpStore, TheTowerOpensPositionsAndSlotsByFloor) {
    deployParams floor1{.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 1};
    EXPECT_TRUE(DeployDB::checkThisPosOpen(3, &floor1));
    EXPECT_FALSE(DeployDB::checkThisPosOpen(4, &floor1));
    EXPECT_FALSE(DeployDB::checkThisPosOpen(5, &floor1));
    EXPECT_EQ(DeployDB::getOpenPosNum(&floor1), 3);
    // Floor 0 still opens position 1, so a line-up can hold at least one attendant there.
    deployParams nowhere{.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 0};
    EXPECT_TRUE(DeployDB::checkThisPosOpen(1, &nowhere));
    EXPECT_FALSE(DeployDB::checkThisPosOpen(2, &nowhere));

    // By floor 6 the fourth position has opened, while the fifth is still closed.
    deployParams floor6{.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 6};
    EXPECT_TRUE(DeployDB::checkThisPosOpen(4, &floor6));
    EXPECT_FALSE(DeployDB::checkThisPosOpen(5, &floor6));

    // The first slot opens with the first floor that has one; no floor has two or three, so those count as open.
    deployParams floor4{.battle_type = E_BATTLE_TYPE::GHOST_DUP, .ghost_dup_id = 4};
    EXPECT_FALSE(DeployDB::checkThisTalismanPosOpen(1, &floor1));
    EXPECT_TRUE(DeployDB::checkThisTalismanPosOpen(1, &floor4));
    EXPECT_TRUE(DeployDB::checkThisTalismanPosOpen(2, &floor1));
    EXPECT_TRUE(DeployDB::checkThisTalismanPosOpen(3, &floor1));
}

}  // namespace
