#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/GameSystemConfig.h"
#include "server/features/attendant.h"
#include "engine/widget/CheckBox.h"
#include "server/features/battle.h"
#include "server/features/player.h"
#include "battle/battle_tables.h"
#include "config/SystemParamConfig.h"
#include "support/Journey.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/battle/battle_dungeon.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"

namespace {

/// Fights pushed by the local server, as they come from any fight that a player starts.
class BattleJourney : public Journey {
protected:
    /// A simulated fight of the player's attendants against the monster of a section; gives the battle's id.
    int64_t pushFight(int section = 2, std::string_view account = server::World::kDemoAccount,
                      std::vector<AttrTriple> award = {}) {
        int64_t id = 0;
        arrange([&] {
            server::Player& fighter = server.player(std::string(account));
            const server::FightSide mine = server::playerSide(fighter, server::strongestAttendants(fighter, 4), {});
            const server::FightSide enemy = server::monsterSide(DungeonConfig.at(section).monster_id);
            id = server::pushFight(fighter,
                                   server::simulateFight(mine, enemy, {.scene = section, .seed = 7, .award = award}));
        });
        return id;
    }

    void pushReplay(int64_t battleId) {
        arrange([&] { server::pushReplay(me(), battleId); });
    }

    void setVip(int level) {
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, level}); });
    }

    static bool inBattle() { return Game.getScenceIdx() == SCENCE_ID::BATTLE; }
    static BattleCom& battle() { return *Game.battleCom; }

    void waitForPlayback() {
        player.waitUntil([] { return inBattle(); });
        player.waitUntil([] { return battle().getBatIsRunning(); }, 20);
    }
    void waitForResult() {
        player.waitUntil([] { return battle().getIsGameFinish(); }, 300);
        player.wait(1);
    }
    void leave() {
        player.tap("btn_close2");
        player.waitUntil([] { return !inBattle(); });
    }
};

TEST_F(BattleJourney, AFightRecordKeepsTheStorysSkipAndAReplayMaySkipAndSpeedUp) {
    battle().outerAlwaysSkipBat(true);
    const int64_t id = pushFight();
    player.waitUntil([] { return inBattle(); });
    EXPECT_TRUE(battle().getAlwaysSkipBat());
    EXPECT_FALSE(battle().getAlwaysSpeedUp());
    waitForPlayback();
    player.tap("btn_02");
    waitForResult();
    leave();

    pushReplay(id);
    player.waitUntil([] { return inBattle(); });
    EXPECT_TRUE(battle().getAlwaysSkipBat());
    EXPECT_TRUE(battle().getAlwaysSpeedUp());
    waitForPlayback();
    player.tap("btn_02");
    waitForResult();
    leave();
    EXPECT_EQ(server.received(cmd::BattleLeave).size(), 2u);
}

TEST_F(BattleJourney, InAReplayTheSpeedsCycleAndOnlyTheNormalOneIsSaved) {
    const int64_t id = pushFight();
    waitForPlayback();
    battle().battleEnd(0);
    player.wait(1);
    leave();
    battle().saveSpeed(BatSpeed::SpeedUp);

    pushReplay(id);
    waitForPlayback();
    std::vector<double> speeds;
    for (int press = 0; press < 3; ++press) {
        player.tap("btn_01");
        speeds.push_back(battle().getCurrentSpeed());
        if (press == 1) player.shot("battle-speed-three");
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
    pushFight(1);
    waitForPlayback();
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
    const auto rewardsShown = [&] {
        const std::vector<Node*> lists = player.matches("listReward");
        return !lists.empty() && !lists.front()->getChildren().empty();
    };
    pushFight(2, server::World::kDemoAccount, award);
    waitForPlayback();
    battle().battleEnd(0);
    waitForResult();
    player.waitFor("离开");
    EXPECT_TRUE(rewardsShown());
    leave();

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

}  // namespace
