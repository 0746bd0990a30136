/*
 * Plays whole fights through the real screens, with a local server that simulates each fight and
 * pushes its record to the client. A typical test pushes a fight or replay, waits for playback,
 * presses the speed or skip button or lets it run, waits for the result and leaves. The last
 * simulated record stays in pushed, and the HP and winner shown at the end are compared with it.
 * Saved speed, skip and barrage settings live in Game.battleCom and are set before the fight that
 * should use them.
 */
#include "Game.h"
#include "battle/battle_tables.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Findings.h"
#include "engine/core/Random.h"
#include "engine/widget/CheckBox.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"

namespace {

/// Fights pushed by the local server, as they come from any fight that a player starts.
class BattleJourney : public Journey {
protected:
    /// A simulated fight of the player's attendants against the monster of a section, with its HP or more; gives the
    /// battle's id.
    int64_t pushFight(int section = 2, std::string_view account = server::World::kDemoAccount,
                      std::vector<AttrTriple> award = {}, int64_t enemyHp = 0) {
        // The lambda captures by reference and fills id, so it has to run before arrange returns;
        // otherwise the caller would get 0.
        int64_t id = 0;
        arrange([&] {
            server::Player& fighter = server.player(std::string(account));
            const server::FightSide mine = server::playerSide(fighter, server::strongestAttendants(fighter, 4), {});
            server::FightSide enemy = server::monsterSide(DungeonConfig.at(section).monster_id);
            // Current and maximum HP are raised together so that the enemy starts with a full bar.
            // Zero, the default, keeps the monster's own HP.
            if (enemyHp > 0) enemy.hp = enemy.maxHp = enemyHp;
            // The fixed seed makes the same sides fight the same way in each run.
            pushed = server::simulateFight(mine, enemy, {.scene = section, .seed = 7, .award = award});
            id = server::pushFight(fighter, pushed);
        });
        return id;
    }

    // The replay goes to the test's own player, whichever account fought the battle.
    void pushReplay(int64_t battleId) {
        arrange([&] { server::pushReplay(me(), battleId); });
    }

    void setVip(int level) {
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, level}); });
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    static BattleCom& battle() { return *Game.battleCom; }

    // Entering the scene and starting to play are separate moments, and the buttons are pressed
    // only once the rounds are running.
    void waitForPlayback() {
        player.waitUntil([] { return inBattle(); });
        player.waitUntil([] { return battle().getBatIsRunning(); }, 20);
    }
    void waitForResult() {
        player.waitUntil([] { return battle().getIsGameFinish(); }, 300);
        player.wait(1);
    }
    // Waits until the scene is really left, so that a following push does not find the old battle
    // still open.
    void leave() {
        player.tap("btn_close2");
        player.waitUntil([] { return !inBattle(); });
    }

    /// The record of the last fight pushed.
    BattleReport pushed;
};

TEST_F(BattleJourney, AFightRecordKeepsTheStorysSkipAndAReplayMaySkipAndSpeedUp) {
    // Set before the push, because the test is whether opening a fight record keeps the flag or
    // clears it.
    battle().outerAlwaysSkipBat(true);
    const int64_t id = pushFight();
    player.waitUntil([] { return inBattle(); });
    EXPECT_TRUE(battle().getAlwaysSkipBat());
    EXPECT_FALSE(battle().getAlwaysSpeedUp());
    waitForPlayback();
    player.tap("btn_02");
    waitForResult();
    leave();

    // The same battle opened as a replay allows speeding up as well, which the fight record did
    // not.
    pushReplay(id);
    player.waitUntil([] { return inBattle(); });
    EXPECT_TRUE(battle().getAlwaysSkipBat());
    EXPECT_TRUE(battle().getAlwaysSpeedUp());
    waitForPlayback();
    player.tap("btn_02");
    waitForResult();
    leave();
    // Leaving is reported to the server after the fight and after its replay, one message each.
    EXPECT_EQ(server.received(cmd::BattleLeave).size(), 2u);
}

TEST_F(BattleJourney, InAReplayTheSpeedsCycleAndOnlyTheNormalOneIsSaved) {
    const int64_t id = pushFight();
    waitForPlayback();
    // Ends the fight without playing it out; it was pushed only to get an id that can be replayed.
    battle().battleEnd(0);
    player.wait(1);
    leave();
    battle().saveSpeed(BatSpeed::SpeedUp);

    pushReplay(id);
    waitForPlayback();
    std::vector<double> speeds;
    // Starting from the saved SpeedUp, three presses go to SpeedThree, SpeedOri and back to
    // SpeedUp. Only the middle one is written to the saved speed, so it ends as SpeedOri although
    // SpeedUp is running.
    for (int press = 0; press < 3; ++press) {
        player.tap("btn_01");
        speeds.push_back(battle().getCurrentSpeed());
        if (press == 0) player.shot("battle-speed-three");
    }
    EXPECT_EQ(speeds, (std::vector{BatSpeed::SpeedThree, BatSpeed::SpeedOri, BatSpeed::SpeedUp}));
    EXPECT_EQ(battle().getSavedSpeed(), BatSpeed::SpeedOri);
    // A replay may always be skipped.
    player.tap("btn_02");
    waitForResult();
    leave();
}

TEST_F(BattleJourney, TheBarrageRunsOnThreeRowsWithEmojiAndCanBeSwitchedOff) {
    battle().setOpenBarrageValue(true);
    // The barrage needs a fight that lasts a while.
    pushFight(1, server::World::kDemoAccount, {}, 200000);
    waitForPlayback();
    // Rows are filled in turn, so once the third has a line the first two have had theirs.
    player.waitUntil([&] { return player.finds("richText_2"); }, 20).wait(1).shot("battle-barrage");
    EXPECT_TRUE(player.finds("richText_0"));
    EXPECT_TRUE(player.finds("richText_1"));

    // The comments page of the strategy view switches it.
    battle().setOpenBarrageValue(false);
    player.wait(1);
    EXPECT_FALSE(player.finds("richText_0"));
    player.shot("battle-barrage-off");
    battle().battleEnd(0);
    player.wait(1);
    leave();
}

TEST_F(BattleJourney, AnotherPlayersReplayPlaysWithNoRewards) {
    const std::vector<AttrTriple> award = {AttrTriple::item(10032, 5)};
    // False both when there is no reward list and when the list is there but empty.
    const auto rewardsShown = [&] {
        const std::vector<Node*> lists = player.matches("listReward");
        return !lists.empty() && !lists.front()->getChildren().empty();
    };
    // The player's own fight with the same award comes first and does show it. Without that, an
    // empty list in the replay could just mean that rewards are never listed.
    pushFight(2, server::World::kDemoAccount, award);
    waitForPlayback();
    battle().battleEnd(0);
    waitForResult();
    player.waitFor("离开");
    EXPECT_TRUE(rewardsShown());
    leave();

    // This fight belongs to another account and does not open for the player; only the replay
    // does, with the role OTHER.
    const int64_t id = pushFight(2, "rival1", award);
    pushReplay(id);
    waitForPlayback();
    EXPECT_EQ(Game.battleDB->getMyRolePlay(), EBatRolePlay::OTHER);
    player.wait(2).shot("battle-replay");
    player.tap("btn_02");
    waitForResult();
    player.waitFor("离开");
    EXPECT_FALSE(rewardsShown());
    player.shot("battle-replay-result");
    leave();
}

TEST_F(BattleJourney, ALockedSpeedOrSkipSaysWhy) {
    // Tables and VIP level are arranged before the fight starts, so that both the third speed and
    // the skip are refused.
    openSpeedsAt(GameSystemConfig, 2, 60);
    replaceRows(SystemParamConfig, "key", {{206, R"({"key": 206, "value": [99, 15]})"}});
    setVip(0);
    battle().saveSpeed(BatSpeed::SpeedUp);
    // A section that the player has yet to pass, as the chapter view starts it.
    const int section = Game.dungeonCom->getDB().getSectionId();
    Game.deployCom->openBattleFightDelayDeploy(
        std::make_shared<deployParams>(deployParams{.battle_type = E_BATTLE_TYPE::NORMAL_DUP, .dup_id = section}));
    player.waitUntil([] { return inBattle(); });
    player.tap("btnBattle").tapText("确定");
    waitForPlayback();

    // The refused press keeps the speed at SpeedUp, yet the cycle moves on: the next press gives
    // SpeedOri instead of the same message again.
    player.tap("btn_01");
    EXPECT_THAT(toasts().back(), testing::HasSubstr("三倍速"));
    player.shot("battle-speed-locked");
    EXPECT_EQ(battle().getCurrentSpeed(), BatSpeed::SpeedUp);
    player.tap("btn_01");
    EXPECT_EQ(battle().getCurrentSpeed(), BatSpeed::SpeedOri);

    player.tap("btn_02");
    EXPECT_THAT(toasts().back(), testing::StartsWith("未满足条件："));
    player.shot("battle-skip-locked");
    // A refused skip must not end the fight, which is why battleEnd closes it afterwards.
    EXPECT_FALSE(battle().getIsGameFinish());
    battle().battleEnd(0);
    waitForResult();
    leave();
}

TEST_F(BattleJourney, APushedFightPlaysToTheServersHpAndLeavingTellsTheServer) {
    pushFight();
    player.waitUntil([] { return inBattle(); }).wait(0.5).shot("battle-cloud");
    waitForPlayback();
    player.wait(3).shot("battle-begins");
    waitForResult();
    player.shot("battle-result");
    // The losing lead may fall before the last round ends.
    EXPECT_GE(battle().getNowRoundIdx(), int(pushed.round_info.size()));
    // The client reaches its HP by playing the rounds, so agreement with the record means that no
    // damage or healing was lost or counted twice on balance.
    EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ME), pushed.a_left_hp);
    EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ENEMY), pushed.b_left_hp);
    leave();
    EXPECT_EQ(server.received(cmd::BattleLeave).size(), 1u);
    EXPECT_FALSE(inBattle());
}

TEST_F(BattleJourney, FightsAtEverySpeedEndWithTheServersWinnerAndHp) {
    openSpeedsAt(GameSystemConfig, 0, 0);
    const double speeds[] = {BatSpeed::SpeedOri, BatSpeed::SpeedUp, BatSpeed::SpeedThree};
    for (int section = 1; section <= 3; ++section) {
        // Each section is paired with one speed, section 1 with speeds[0]. It is saved before the
        // push because the fight takes the saved speed when it starts.
        battle().saveSpeed(speeds[section - 1]);
        pushFight(section);
        waitForPlayback();
        EXPECT_EQ(battle().getCurrentSpeed(), speeds[section - 1]);
        waitForResult();
        EXPECT_EQ(Game.battleDB->getResult(), pushed.result == 1) << section;
        EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ME), pushed.a_left_hp) << section;
        EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ENEMY), pushed.b_left_hp) << section;
        leave();
    }
}

TEST_F(BattleJourney, RandomLineUpsWithUnknownSkillsBuffsAndAttackersEndOnTheServersHpAtEverySpeed) {
    openSpeedsAt(GameSystemConfig, 0, 0);
    // Declared before the first fight and asked at the end: the unknown rows are expected while
    // the fights run, and allNoted then demands that both were in fact reported.
    const ExpectedFindings unknown("unresolved table row", {"BaseAttendantConfig 987654", "BuffConfig 987654"});
    // A fixed seed repeats the same twelve fights. Every draw comes from this one sequence, so
    // adding or reordering a draw changes all the fights after it.
    Random random(20261230);
    const double speeds[] = {BatSpeed::SpeedOri, BatSpeed::SpeedUp, BatSpeed::SpeedThree};
    for (int fight = 0; fight < 12; ++fight) {
        const double speed = speeds[fight % 3];
        battle().saveSpeed(speed);
        arrange([&] {
            std::vector<int> own = server::strongestAttendants(me());
            // Shuffling before the cut to one to five cards varies which attendants fight; cutting
            // first would always keep the strongest.
            random.shuffle(own);
            own.resize(size_t(random.between(1, 5)));
            const int section = int(random.between(1, 40));
            pushed = server::simulateFight(server::playerSide(me(), own, {}),
                                           server::monsterSide(DungeonConfig.at(section).monster_id),
                                           {.scene = section, .seed = random.next()});
            // Speeds repeat every three fights and unknown ids every two, so in twelve fights each
            // speed runs twice with them and twice without.
            if (fight % 2 == 0) {
                // The record is altered after the simulation, when its final HP is already
                // settled. The client has to arrive at that HP even though it cannot look up the
                // attacker or the buff of the first blow.
                rec_bat_attack& first = pushed.round_info.at(0).dam_settle.at(0);
                first.skill_id = 987654;
                first.atd_id = 987654;
                first.buff_settle.push_back({.buff_tid = 987654, .buff_part = 1});
            }
            server::pushFight(me(), pushed);
        });
        waitForPlayback();
        waitForResult();
        EXPECT_EQ(Game.battleDB->getResult(), pushed.result == 1) << fight;
        EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ME), pushed.a_left_hp) << fight;
        EXPECT_EQ(Game.battleDB->getCurHP(EBatSide::ENEMY), pushed.b_left_hp) << fight;
        leave();
    }
    EXPECT_TRUE(unknown.allNoted());
}

}  // namespace
