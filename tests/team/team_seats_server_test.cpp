// What a group team does to the troops of its seats, as two players see it over the protocol: a seated troop waits at
// home in `Team_Atk` and takes no other march, goes back as it was when it leaves the seat, marches out on the hunt in
// `Team_Fight` and sits in its seat again once home.
#include "config/WorldMapConfig.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "slg/OpenTroops.h"
#include "support/TeamMonsters.h"
#include "types/SystemFuncType.h"

namespace {

using enum SLG_TEAM_STATE;

constexpr int kTroopBusy = 31101001;

struct TeamSeats : Journey {
    Bot leader{server, "rival3"};
    Bot mate{server, "rival4"};

    SLG_TEAM_STATE stateOf(Bot& bot, int troop) { return server::readSide(bot.player()).troops.at(troop).info.state; }
    /// The state of the troop in the owner's latest 31120.
    SLG_TEAM_STATE toldState(Bot& bot, int troop) {
        SLG_TEAM_STATE told = Invalid;
        for (const s2c_slg_team_update& update : bot.pushes(cmd::SlgTeamUpdate)) {
            for (const SlgTeamInfo& info : update.queue) {
                if (info.id == troop) told = info.state;
            }
        }
        return told;
    }
    int64_t teamId() { return leader.ask(cmd::MyTeam, {0}).id; }
    /// The leader makes a team, at a team monster's tile when given one, and takes the mate in.
    void formTeam(int tile = 0) {
        if (tile != 0)
            leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE, tile});
        else
            leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 3});
        ASSERT_EQ(leader.lastCode(), 0);
        mate.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, teamId()});
        leader.ask(cmd::TeamAgree, {mate.uid()});
        ASSERT_EQ(leader.lastCode(), 0);
    }
    /// Gives the mate's second troop an attendant of its own.
    void lineUpSecondTroop() {
        arrange([&] {
            server::Player& p = mate.player();
            p.state<server::LineUps>().troops[2].attendants[0] = server::strongestAttendants(p, 2).at(1);
        });
    }
    int teamMonsterTile() { return ::teamMonsterTile(server.world()); }
    int nearMonster(Bot& bot) {
        const int home = server::readSide(bot.player()).pos;
        int best = 0;
        for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
            for (const auto& [key, monster] : monsters) {
                if (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)) best = key;
            }
        }
        return best;
    }
};

}  // namespace

TEST_F(TeamSeats, ASeatedTroopWaitsInTeamAtkTakesNoOtherMarchAndGoesBackWhenItChanges) {
    formTeam();
    lineUpSecondTroop();
    mate.ask(cmd::TeamSelectTroop, {1});
    ASSERT_EQ(mate.lastCode(), 0);
    EXPECT_EQ(stateOf(mate, 1), Team_Atk);
    EXPECT_EQ(toldState(mate, 1), Team_Atk) << "the owner is told";

    mate.ask(cmd::SlgWar, {nearMonster(mate), 1});
    EXPECT_EQ(mate.lastCode(), kTroopBusy) << "a seated troop is not free for a march";
    EXPECT_EQ(stateOf(mate, 1), Team_Atk);
    mate.ask(cmd::TeamSelectTroop, {1});
    EXPECT_EQ(mate.lastCode(), 0) << "choosing the seated troop again refreshes it";
    mate.ask(cmd::TeamReady, {1, 0});
    EXPECT_EQ(mate.lastCode(), 0) << "a seated troop gets ready";

    mate.ask(cmd::TeamSelectTroop, {2});
    ASSERT_EQ(mate.lastCode(), 0);
    EXPECT_EQ(stateOf(mate, 1), Idle) << "the troop it replaces is free again";
    EXPECT_EQ(toldState(mate, 1), Idle);
    EXPECT_EQ(stateOf(mate, 2), Team_Atk);
}

TEST_F(TeamSeats, LeavingTheSeatOrTheTeamPutsTheTroopBackAsItWas) {
    struct Way {
        const char* name;
        std::function<void(TeamSeats&)> act;
        bool leaderStays;
    };
    const std::vector<Way> ways = {
        {"the mate quits", [](TeamSeats& t) { t.mate.ask(cmd::TeamQuit, {0}); }, true},
        {"the leader kicks the mate", [](TeamSeats& t) { t.leader.ask(cmd::TeamQuit, {t.mate.uid()}); }, true},
        {"the leader leaves and the mate, last, breaks the team up",
         [](TeamSeats& t) {
             t.leader.ask(cmd::TeamQuit, {0});
             t.mate.ask(cmd::TeamQuit, {0});
         },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        formTeam();
        leader.ask(cmd::TeamSelectTroop, {1});
        mate.ask(cmd::TeamSelectTroop, {1});
        ASSERT_EQ(stateOf(mate, 1), Team_Atk);
        way.act(*this);
        ASSERT_EQ(mate.lastCode(), 0);
        ASSERT_EQ(leader.lastCode(), 0);
        EXPECT_EQ(stateOf(mate, 1), Idle);
        EXPECT_EQ(toldState(mate, 1), Idle);
        EXPECT_EQ(stateOf(leader, 1), way.leaderStays ? Team_Atk : Idle);
        // What is left of the team goes, so that the next way starts anew.
        if (way.leaderStays) leader.ask(cmd::TeamQuit, {0});
        ASSERT_EQ(stateOf(leader, 1), Idle);
    }
}

TEST_F(TeamSeats, TheHuntMarchesOutInTeamFightAndItsTroopsSitInTheirSeatsAgainOnceHome) {
    const int tile = teamMonsterTile();
    ASSERT_NE(tile, 0);
    formTeam(tile);
    // Sent elsewhere once seated, a troop would keep the hunt from starting.
    leader.ask(cmd::TeamSelectTroop, {1});
    mate.ask(cmd::TeamSelectTroop, {1});
    mate.ask(cmd::TeamReady, {1, 0});
    ASSERT_EQ(mate.lastCode(), 0);
    leader.ask(cmd::TeamBattle, {0});
    ASSERT_EQ(leader.lastCode(), 0);

    const double now = double(server.world().now());
    for (Bot* bot : {&leader, &mate}) {
        const SlgTeamInfo& troop = server::readSide(bot->player()).troops.at(1).info;
        EXPECT_EQ(troop.state, Team_Fight) << "the whole way out";
        ASSERT_EQ(troop.line_state.size(), 1u);
        EXPECT_GT(troop.line_state.front().end_time, now + 1) << "a countdown of the march";
        EXPECT_EQ(troop.line_state.front().opp_info.pos, tile);
        EXPECT_EQ(toldState(*bot, 1), Team_Fight);
    }
    const double arrives = server::readSide(leader.player()).troops.at(1).info.line_state.front().end_time;
    leader.ask(cmd::SlgWarSpeedUp, {1});
    EXPECT_EQ(leader.lastCode(), 0) << "the leader speeds up the march out";

    passTime(arrives - now);
    EXPECT_EQ(stateOf(mate, 1), Team_Fight) << "and the fight at the target";
    for (int step = 0; step < 20 && stateOf(mate, 1) != Team_Back; ++step) passTime(0.5);
    EXPECT_EQ(stateOf(mate, 1), Team_Back);
    for (int step = 0; step < 20 && stateOf(mate, 1) == Team_Back; ++step) passTime(0.5);
    EXPECT_EQ(stateOf(mate, 1), Team_Atk) << "home, in its seat of the team that forms again";
    EXPECT_EQ(stateOf(leader, 1), Team_Atk);
    EXPECT_TRUE(server::readSide(mate.player()).troops.at(1).info.line_state.empty());
    mate.ask(cmd::SlgWar, {nearMonster(mate), 1});
    EXPECT_EQ(mate.lastCode(), kTroopBusy);
    mate.ask(cmd::TeamReady, {1, 0});
    EXPECT_EQ(mate.lastCode(), 0) << "ready for the next hunt";
}

TEST_F(TeamSeats, TheDefenceTroopTakesNoSeatAndTheCastleDefenceLeavesASeatedTroopAsItIs) {
    constexpr int kNoTroop = 16020001;
    constexpr int kDefence = server::kDefenceTroop;
    formTeam();
    arrange([&] {
        auto& troops = mate.player().state<server::LineUps>().troops;
        troops[kDefence] = troops[1];
    });
    mate.ask(cmd::SlgSetDefQueue, {1});
    ASSERT_EQ(mate.lastCode(), 0);
    ASSERT_EQ(stateOf(mate, kDefence), Def);
    mate.ask(cmd::TeamSelectTroop, {kDefence});
    EXPECT_EQ(mate.lastCode(), kNoTroop) << "a team takes the marching troops only";
    EXPECT_EQ(stateOf(mate, kDefence), Def);
    const MyTeamInfo team = mate.ask(cmd::MyTeam, {0});
    const auto seat = std::ranges::find(team.mate_list, mate.uid(), [](const auto& e) { return e.mate_info.id; });
    ASSERT_NE(seat, team.mate_list.end());
    EXPECT_EQ(seat->queue_id, 0) << "the seat stays without a troop";

    // A world kept from before may still hold the defence troop in a seat: the castle's defence does not take it out.
    arrange([&] { server::sideOf(mate.player()).troops.at(kDefence).info.state = Team_Atk; });
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        mate.ask(cmd::SlgSetDefQueue, {flag});
        EXPECT_EQ(mate.lastCode(), kTroopBusy);
        EXPECT_EQ(stateOf(mate, kDefence), Team_Atk);
    }
}

/// A seat takes only a troop whose own function is open, as the troop picker offers it: here the second troop's asks for
/// an item besides, which the mate lacks until it is given.
TEST_F(TeamSeats, ATroopWhoseFunctionIsNotOpenTakesNoSeat) {
    constexpr int kNoTroop = 16020001;
    formTeam();
    lineUpSecondTroop();
    const int system = TEAM_DEPLOY_SYSTEM(2);
    openFunctionLater(system, mate.player());
    ASSERT_FALSE(server::isFunctionOpen(mate.player(), system));

    mate.ask(cmd::TeamSelectTroop, {2});
    EXPECT_EQ(mate.lastCode(), kNoTroop);
    EXPECT_EQ(server::troopOf(mate.player(), 2).info.state, Idle);
    arrange([&] { raiseToOpen(mate.player(), {system}); });
    mate.ask(cmd::TeamSelectTroop, {2});
    EXPECT_EQ(mate.lastCode(), 0);
    EXPECT_EQ(stateOf(mate, 2), Team_Atk);
}
