#include "engine/scene/Director.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"

namespace {

using BattleShow = Journey;

/// Pushes a fight of the player's attendants against a band of monsters, as a dungeon's challenge would.
void fightMonsters(server::Player& player, int monster, uint64_t seed) {
    const server::FightSide own = server::playerSide(player, {2101, 2102, 2103, 2108}, {});
    const server::FightSide foe = server::monsterSide(monster);
    server::pushFight(player, server::simulateFight(own, foe, {.seed = seed}));
}

TEST_F(BattleShow, FiguresLungeBlowsLandAndNumbersFly) {
    arrange([&] { fightMonsters(me(), 10005, 11); });
    BattleCom& battle = *Game.battleCom;
    // The clouds open, the fight starts, and each attack plays its skill.
    for (int i = 0; i < 600 && !battle.getBatIsRunning(); ++i) player.wait(0.1);
    ASSERT_TRUE(battle.getBatIsRunning());
    // A strip of frames a fifth of a second apart, then one every two seconds to the end.
    int shots = 0;
    bool cameOn = false, numbersFlew = false;
    for (int tenth = 0; tenth < 1200 && !battle.getIsGameFinish(); ++tenth) {
        player.wait(0.1);
        if (BattleView* view = battle.getBattleView()) {
            for (EBatSide side : AllSidesTab) cameOn = cameOn || view->getMainRoleSpine(side);
            // A number out of the pool is one in flight.
            numbersFlew = numbersFlew || view->hurtShow().pooledCount() < view->hurtShow().madeCount();
        }
        const bool strip = tenth < 40 && tenth % 2 == 0;
        if ((strip || tenth % 20 == 0) && shots < 40) player.shot(formatText("battle-show-%02d", shots++));
    }
    EXPECT_TRUE(battle.getIsGameFinish());
    EXPECT_TRUE(cameOn);
    EXPECT_TRUE(numbersFlew);
}

TEST_F(BattleShow, OnATallPhoneTheBlowsStillLandOnTheLeads) {
    director().setFrameSize({1080, 2340});
    arrange([&] { fightMonsters(me(), 10006, 5); });
    BattleCom& battle = *Game.battleCom;
    player.waitUntil([&] { return battle.getBatIsRunning(); }, 60);
    for (int shot = 0; shot < 6 && !battle.getIsGameFinish(); ++shot) {
        player.wait(0.6).shot(formatText("battle-show-tall-%d", shot));
    }
    player.waitUntil([&] { return battle.getIsGameFinish(); }, 300);
}

}  // namespace
