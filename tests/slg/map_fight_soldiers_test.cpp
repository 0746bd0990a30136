// A fight on the world map, won or lost, on a monster or a castle: its report gives each troop's lost soldiers as the
// soldiers that the fight took from that troop, as two players see it over the protocol.
#include <gmock/gmock.h>

#include "config/DungeonConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/mail.h"
#include "protocol/slg.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/TeamMonsters.h"

namespace {

class MapFights : public Journey {
protected:
    MapFights() : Journey("") {}

    /// The soldiers that the attendants of the player's troop lead.
    static int64_t soldiersOf(server::Player& player, int team) {
        int64_t soldiers = 0;
        for (const int tid : std::as_const(player).state<server::LineUps>().troops.at(team).attendants) {
            if (tid != 0) soldiers += server::attendantOf(player, tid).soldiers;
        }
        return soldiers;
    }
    /// The troop takes only the player's weakest attendant, brought down to level 1.
    void weaken(Bot& bot, int team) {
        arrange([&] {
            server::Player& p = bot.player();
            auto& attendants = p.state<server::LineUps>().troops[team].attendants;
            std::ranges::fill(attendants, 0);
            const int weakest = server::strongestAttendants(p).back();
            attendants[0] = weakest;
            p.state<server::Attendants>().owned.at(weakest).level = 1;
        });
    }
    /// Sends the troop at the tile and gives the report that the fight mails, once it is fought, with the soldiers that
    /// the troop led as it left.
    std::optional<s2c_slg_war_report> fightAt(Bot& attacker, int tile, int64_t& leaving) {
        const size_t mails = attacker.pushes(cmd::MailNew).size();
        attacker.ask(cmd::SlgWar, {tile, 1});
        EXPECT_EQ(attacker.lastCode(), 0);
        leaving = soldiersOf(attacker.player(), 1);
        for (int second = 0; second < 3'600 && attacker.pushes(cmd::MailNew).size() == mails; second += 10) {
            passTime(10);
        }
        const std::vector<s2c_mail_new> told = attacker.pushes(cmd::MailNew);
        for (size_t i = mails; i < told.size(); ++i) {
            const MailRecord& mail = told[i].mail_info;
            if (!mail.param.empty() && mail.param.front().type == E_CONTENT_TYPE::SLG_BAT_ID)
                return attacker.ask(cmd::SlgBattleReport, {mail.param.front().number(1), 0});
        }
        return std::nullopt;
    }

    /// The tile of the ordinary monster nearest to the attacker's castle.
    int nearestMonsterTile() {
        const int home = server::readSide(attacker.player()).pos;
        int tile = 0;
        for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
            for (const auto& [key, monster] : monsters) {
                const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                if (row && row->type == SLG_MON_TYPE::Nomarl &&
                    (tile == 0 || calcGridDistance(key, home) < calcGridDistance(tile, home)))
                    tile = key;
            }
        }
        return tile;
    }

    Bot attacker{server, "rival3"};
};

TEST_F(MapFights, AMonsterThatBeatsTheTroopTakesNoneOfItsSoldiersAndTheReportSaysSo) {
    const int tile = nearestMonsterTile();
    ASSERT_NE(tile, 0);
    const WorldMonsterRow* strongest = nullptr;
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        if (row.type == SLG_MON_TYPE::Nomarl && server::monsterDefenders(row.id) &&
            (!strongest || row.recom_power > strongest->recom_power))
            strongest = &row;
    }
    ASSERT_NE(strongest, nullptr);
    arrange([&] {
        placeMonster(server.world(), tile, strongest->id);
        // The attacker has killed up to the level below, so that the monster is one it may attack.
        server::sideOf(attacker.player()).killLv = strongest->lv - 1;
    });
    weaken(attacker, 1);

    int64_t leaving = 0;
    const std::optional<s2c_slg_war_report> report = fightAt(attacker, tile, leaving);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->bat_result, 0) << "the monster stands";
    ASSERT_EQ(report->battle_list.size(), 1u);
    const std::vector<WarSideRecord>& sides = report->battle_list.front().soldier_info;
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0].soldier_dec, leaving - soldiersOf(attacker.player(), 1));
}

/// The level-1 恶灵 fields the exploration's monsters, and its fight is the map's all the same.
TEST_F(MapFights, AMonsterWhoseDefendersAreTheExplorationsIsFoughtAndReplayedOnTheMap) {
    const int tile = nearestMonsterTile();
    ASSERT_NE(tile, 0);
    arrange([&] { placeMonster(server.world(), tile, 1); });
    int64_t leaving = 0;
    const std::optional<s2c_slg_war_report> report = fightAt(attacker, tile, leaving);
    ASSERT_TRUE(report.has_value());
    ASSERT_EQ(report->battle_list.size(), 1u);
    const BattleReport* fight = server::findReplay(server.world(), report->battle_list.front().bat_replay_id);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->b_bat_info.attend_id, DungeonConfig.at(12001).monster_id) << "the defenders stay";
    ASSERT_TRUE(fight->scene_id.has_value());
    EXPECT_EQ(DungeonConfig.at(*fight->scene_id).name, "恶灵·1级");
    EXPECT_EQ(DungeonConfig.at(*fight->scene_id).desc, "大荒");
}

TEST_F(MapFights, ASiegeWonOrLostGivesEachSideTheSoldiersItsTroopLost) {
    // Of another guild than the attacker's, whose castles it may attack.
    Bot defender(server, "rival6");
    arrange([&] {
        server::endProtection(defender.player());
        defender.player().state<server::LineUps>().troops[server::kDefenceTroop].attendants =
            server::strongestAttendants(defender.player(), 3);
    });
    for (const bool strong : {true, false}) {
        SCOPED_TRACE(strong ? "a strong attacker" : "a weak attacker");
        if (!strong) weaken(attacker, 1);
        for (int second = 0; second < 3'600 && server::troopOf(attacker.player(), 1).lineId != 0; second += 10) {
            passTime(10);
        }
        const int64_t defending = soldiersOf(defender.player(), server::kDefenceTroop);
        int64_t leaving = 0;
        const std::optional<s2c_slg_war_report> report =
            fightAt(attacker, server::readSide(defender.player()).pos, leaving);
        ASSERT_TRUE(report.has_value());
        ASSERT_EQ(report->battle_list.size(), 1u) << "both sides had a troop to fight";
        const std::vector<WarSideRecord>& sides = report->battle_list.front().soldier_info;
        ASSERT_EQ(sides.size(), 2u);
        EXPECT_EQ(sides[0].soldier_dec, leaving - soldiersOf(attacker.player(), 1)) << report->bat_result;
        EXPECT_EQ(sides[1].soldier_dec, defending - soldiersOf(defender.player(), server::kDefenceTroop))
            << report->bat_result;
    }
}

}  // namespace
