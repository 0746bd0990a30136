/*
 * Plays a whole fight in which a newcomer steps in, from the server's record to the result screen.
 * The server simulates the fight, the test writes the newcomer into one attack of the record and
 * pushes it. The client then has to stop at that attack, show the card until it is tapped away,
 * and carry on to the end.
 */
#include "config/BaseAttendantConfig.h"
#include "config/BatAttExConfig.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "ui/battle/CCBatAttDesc.h"

namespace {

/// A scripted newcomer without a story of its own.
constexpr int kSwap = 8;

struct NewcomerInAFight : Journey {};

TEST_F(NewcomerInAFight, TheFightWaitsForTheNewcomerAndGoesOnWithItsCard) {
    arrange([&] {
        server::Player& p = me();
        server::FightSide own = server::playerSide(p, server::strongestAttendants(p, 3), {});
        BattleReport record =
            server::simulateFight(own, server::monsterSide(10006), {.scene = 6, .seed = 4, .useQuickItem = 1});
        // The player's first attack brings the newcomer in for the card that strikes it.
        for (rec_bat_attack& attack : record.round_info.front().dam_settle) {
            if (attack.attend_part != 1) continue;
            attack.param = formatText("ex_att_id=%s,%s", kSwap, attack.atd_id);
            break;
        }
        server::pushFight(p, record);
    });
    const std::string name = BaseAttendantConfig.at(BatAttExConfig.at(kSwap).att_id).name;
    player.waitUntil([&] { return player.sees(BatAttExConfig.at(kSwap).att_desc); }, 60);
    player.wait(0.5).shot("battle-newcomer-in-fight");
    EXPECT_TRUE(player.sees(name));
    // Comes about half a second after the card appeared, too early to dismiss it. Another 1.6
    // seconds pass the two-second limit, and the same tap then works.
    player.tap("panMask", 0);
    EXPECT_TRUE(player.finds("panMask"));
    player.wait(1.6).tap("panMask").wait(1);
    EXPECT_FALSE(player.finds("panMask"));
    player.waitUntil([&] { return player.sees("离开"); }, 120).shot("battle-newcomer-result");
    EXPECT_TRUE(player.sees("回放"));
}

}  // namespace
