// A team's hunt is fought, as two players see it over the protocol: the troops in the hunt meet the team monster's
// waves of defenders in turn, the drops go to the members who paid only when every wave fell, and each member is
// mailed the report of the attack, won or lost, that its report screen opens.
#include "config/DungeonConfig.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/mail.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/LineUps.h"
#include "support/TeamMonsters.h"

namespace {

using enum SLG_TEAM_STATE;

/// The lowest team monster, and the highest.
constexpr int kWeakestTeamMonster = 60001;
constexpr int kStrongestTeamMonster = 60010;

struct TeamHunt : Journey {
    Bot leader{server, "rival3"};
    Bot mate{server, "rival4"};

    SLG_TEAM_STATE stateOf(Bot& bot) { return server::readSide(bot.player()).troops.at(1).info.state; }
    /// The bot holds the hunt's cost, and its troop takes its strongest attendants, or for a weak one its weakest.
    void equip(Bot& bot, bool strong) {
        arrange([&] { readyTroopForAHunt(bot.player(), !strong); });
    }
    /// The leader's team hunts the monster with the mate; each pays the cost as asked.
    void hunt(int tile, bool leaderPays, bool matePays) {
        leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE, tile});
        ASSERT_EQ(leader.lastCode(), 0);
        mate.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, leader.ask(cmd::MyTeam, {0}).id});
        leader.ask(cmd::TeamAgree, {mate.uid()});
        leader.ask(cmd::TeamSelectTroop, {1});
        mate.ask(cmd::TeamSelectTroop, {1});
        mate.ask(cmd::TeamReady, {1, matePays ? 1 : 0});
        ASSERT_EQ(mate.lastCode(), 0);
        leader.ask(cmd::TeamBattle, {leaderPays ? 1 : 0});
        ASSERT_EQ(leader.lastCode(), 0);
        for (Bot* bot : {&leader, &mate}) marched[bot] = soldiersOf(*bot);
        ASSERT_EQ(stateOf(mate), Team_Fight);
        for (int step = 0; step < 600 && stateOf(mate) == Team_Fight; ++step) passTime(1);
        ASSERT_EQ(stateOf(mate), Team_Back) << "the fight at the target is over";
    }
    /// The soldiers that the attendants of the bot's first troop lead.
    static int64_t soldiersOf(Bot& bot) {
        int64_t soldiers = 0;
        for (const int tid : std::as_const(bot.player()).state<server::LineUps>().troops.at(1).attendants) {
            if (tid != 0) soldiers += server::attendantOf(bot.player(), tid).soldiers;
        }
        return soldiers;
    }
    /// The newest war report mailed to the bot since the count of mails given, as its reports box opens it.
    std::optional<s2c_slg_war_report> newReport(Bot& bot, size_t mailsBefore) {
        const std::vector<s2c_mail_new> mails = bot.pushes(cmd::MailNew);
        std::optional<s2c_slg_war_report> newest;
        for (size_t i = mailsBefore; i < mails.size(); ++i) {
            const MailRecord& mail = mails[i].mail_info;
            if (mail.param.empty() || mail.param.front().type != E_CONTENT_TYPE::SLG_BAT_ID) continue;
            EXPECT_EQ(mail.mail_type, E_MAIL_TYPE::SLGREPORT);
            newest = bot.ask(cmd::SlgBattleReport, {mail.param.front().number(1), 0});
        }
        return newest;
    }
    /// The soldiers that each troop led as the hunt set out.
    std::map<Bot*, int64_t> marched;
    /// How many of each item of the drops the bot holds.
    std::vector<int64_t> itemsHeld(Bot& bot, const AttrList& drops) {
        std::vector<int64_t> held;
        for (const AttrTriple& drop : drops) {
            if (drop.type == E_ROLE_ATTR_TYPE::TOOL) held.push_back(bot.player().holds(drop));
        }
        return held;
    }
};

}  // namespace

TEST_F(TeamHunt, EveryWaveFallsToTheTroopsInTurnOrTheHuntIsLostAndOnlyAWinPaysThoseWhoPaid) {
    struct Case {
        const char* name;
        int monster;
        bool leaderPays, matePays;
        bool won;
    };
    const std::vector<Case> cases = {
        {"a strong team, both paying", kWeakestTeamMonster, true, true, true},
        {"a strong team whose mate did not pay", kWeakestTeamMonster, true, false, true},
        {"a weak team", kStrongestTeamMonster, true, true, false},
    };
    const int tile = teamMonsterTile(server.world());
    ASSERT_NE(tile, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        equip(leader, c.won);
        equip(mate, c.won);
        arrange([&] { placeMonster(server.world(), tile, c.monster); });
        const WorldMonsterRow& row = *WorldMonsterConfig.find(c.monster);
        ASSERT_EQ(row.dup_id.size(), 3u) << "three waves of defenders";
        const std::vector<int64_t> leaderHeld = itemsHeld(leader, row.drop_award);
        const std::vector<int64_t> mateHeld = itemsHeld(mate, row.drop_award);
        ASSERT_FALSE(leaderHeld.empty());
        const size_t leaderMails = leader.pushes(cmd::MailNew).size();
        const size_t mateMails = mate.pushes(cmd::MailNew).size();
        hunt(tile, c.leaderPays, c.matePays);

        for (auto [bot, paid, held, mails] : {std::tuple{&leader, c.leaderPays, leaderHeld, leaderMails},
                                              std::tuple{&mate, c.matePays, mateHeld, mateMails}}) {
            SCOPED_TRACE(bot == &leader ? "the leader" : "the mate");
            const std::optional<s2c_slg_war_report> report = newReport(*bot, mails);
            ASSERT_TRUE(report.has_value()) << "every member with a troop in the hunt is mailed its report";
            EXPECT_EQ(report->bat_report_part, 1);
            EXPECT_EQ(report->bat_result, c.won ? 1 : 0);
            EXPECT_EQ(report->def_unit.opp_type, SLG_UNIT_TYPE::Monster);
            EXPECT_EQ(report->def_unit.id, c.monster) << "the team monster defends";
            EXPECT_EQ(report->def_unit.pos, tile);
            EXPECT_EQ(report->ack_unit.pos, server::readSide(bot->player()).pos) << "from the member's own castle";

            // Battle n is fought against wave n, by the troops in seat order in turn, and the hunt goes on only
            // while the waves fall.
            ASSERT_FALSE(report->battle_list.empty());
            EXPECT_EQ(report->battle_list.size(), c.won ? row.dup_id.size() : 1u);
            for (size_t n = 0; n < report->battle_list.size(); ++n) {
                const WarBattleRecord& battle = report->battle_list[n];
                const bool last = n + 1 == report->battle_list.size();
                EXPECT_EQ(battle.bat_result, last ? report->bat_result : 1);
                const BattleReport* fight = server::findReplay(server.world(), battle.bat_replay_id);
                ASSERT_NE(fight, nullptr) << "each battle replays";
                EXPECT_EQ(fight->result == 1 ? 1 : 0, battle.bat_result) << "the battle replayed is the one told";
                ASSERT_EQ(battle.soldier_info.size(), 2u);
                Bot& fighter = n % 2 == 0 ? leader : mate;
                ASSERT_EQ(battle.soldier_info[0].queue.size(), 1u);
                EXPECT_EQ(battle.soldier_info[0].queue.front().power,
                          server::readSide(fighter.player()).troops.at(1).info.power);
                EXPECT_EQ(fight->b_bat_info.attend_id, DungeonConfig.find(row.dup_id[n])->monster_id)
                    << "wave " << n + 1;
                EXPECT_EQ(battle.soldier_info[0].soldier_dec, marched[&fighter] - soldiersOf(fighter))
                    << "the soldiers that the fight took from the troop";
                EXPECT_TRUE(battle.soldier_info[1].queue.empty()) << "the wave is shown from the monster's table";
                EXPECT_EQ(battle.soldier_info[1].soldier_dec, fight->b_lose_hp) << "its soldiers are its HP";
            }

            const bool drops = c.won && paid;
            EXPECT_EQ(report->awards, drops ? row.drop_award : AttrList{}) << "the report lists what the member got";
            std::vector<int64_t> expected = held;
            if (drops) {
                size_t i = 0;
                for (const AttrTriple& drop : row.drop_award) {
                    if (drop.type == E_ROLE_ATTR_TYPE::TOOL) expected[i++] += drop.num;
                }
            }
            EXPECT_EQ(itemsHeld(*bot, row.drop_award), expected);
        }

        // Lost or won, the troops come home to their seats on the stage's own time.
        for (int step = 0; step < 20 && stateOf(mate) == Team_Back; ++step) passTime(0.5);
        EXPECT_EQ(stateOf(mate), Team_Atk);
        EXPECT_EQ(stateOf(leader), Team_Atk);
        leader.ask(cmd::TeamQuit, {0});
        mate.ask(cmd::TeamQuit, {0});
        ASSERT_EQ(stateOf(leader), Idle);
    }
}
