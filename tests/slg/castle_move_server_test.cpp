// A castle moved while troops are away, over the protocol: every troop comes home at once, wherever it is, a hunt that
// the mover leads breaks up, a hunt of another's goes on without the mover's troop, and a refused move changes nothing.
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/league.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

using enum SLG_TEAM_STATE;

// The answer to a move onto a tile where a castle already stands; the first test gets it by naming
// the other player's tile.
constexpr int kTileTaken = 31112001;
// A move can be paid with this item or with gold. The first test makes sure the mover holds none,
// so that the price must show in its gold.
constexpr int kMoveItem = 10232;
constexpr AttrTriple kGold{E_CURRENCY_ATTR::GOLD};

// The bots act through protocol commands, while the expectations mostly read the server's world
// directly. State that no command here sets up is written inside arrange.
struct CastleMoveServer : Journey {
    Bot mover{server, "rival4"};
    Bot other{server, "rival5"};

    const server::WorldSide& side(Bot& bot) { return server::readSide(bot.player()); }
    SLG_TEAM_STATE stateOf(Bot& bot, int troop) { return side(bot).troops.at(troop).info.state; }
    // Counts the marches on the map that belong to the bot. Each comparison adds 0 or 1, so a
    // player without marches gives 0.
    int linesOf(Bot& bot) {
        int count = 0;
        for (const auto& [id, owner] : server::readObjects(server.world()).owners) count += owner.uid == bot.uid();
        return count;
    }
    /// The nearest object of those buckets to the mover's castle that passes the test.
    template <class Record>
    int nearest(const server::Buckets<Record>& buckets, auto&& test) {
        // Distances run from the mover's castle, whichever bot the object is meant for. A key of 0
        // stands for nothing found yet, and the strict comparison keeps the first of equals: of
        // distances 5, 3 and 3 the second object wins.
        const int home = side(mover).pos;
        int best = 0;
        for (const auto& [grid, records] : buckets) {
            for (const auto& [key, record] : records) {
                if (test(record) && (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)))
                    best = key;
            }
        }
        // Stays 0 when no record passes the test, so callers can check for 0 before they use the
        // key.
        return best;
    }
    // A mine counts as free only if its own record names no player and no gathering record lies on
    // its tile. The two are kept apart, and the first test checks both again after the move.
    int freeMine() {
        const auto& objects = server::readObjects(server.world());
        return nearest(objects.mines, [&](const WorldMineRecord& mine) {
            return mine.player_id == 0 && !findInBuckets(objects.collects, mine.pos);
        });
    }
    /// Sends the bot's troop to gather at the nearest free mine, and lets the clock run until it gathers there.
    int gatherAtFreeMine(Bot& bot, int troop) {
        const int mine = freeMine();
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns the mine. The tests assert the gathering state themselves after
        // the call.
        EXPECT_NE(mine, 0);
        bot.ask(cmd::SlgWar, {mine, troop});
        EXPECT_EQ(bot.lastCode(), 0);
        // Small steps stop the clock as soon as the troop gathers, before the gathering can run
        // on. The limit of 600 ends the wait for a troop that never arrives.
        for (int step = 0; step < 600 && stateOf(bot, troop) != Gatter; ++step) passTime(1);
        return mine;
    }
    /// The nearest monster of the kind that the mover may march on.
    int monster(SLG_MON_TYPE type) {
        // A monster without a config row is passed over. The kill level and the distance are the
        // mover's even when the other player leads the hunt, and the result is 0 if no monster
        // fits.
        return nearest(server::readObjects(server.world()).monsters, [&](const WorldMonsterRecord& monster) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            return row && row->type == type && mayMarchOnMonster(*row, server::readSide(mover.player()).killLv);
        });
    }
    /// Gives each of the bot's troops up to `troops` an attendant of its own.
    void lineUp(Bot& bot, int troops) {
        arrange([&] {
            server::Player& p = bot.player();
            const std::vector<int> attendants = server::strongestAttendants(p, troops);
            // The loop below reads one attendant for each troop, so a shorter list must stop here.
            // With 4 troops, troop 1 takes entry 0 and troop 4 takes entry 3, and the other four
            // seats of each stay empty.
            ASSERT_EQ(int(attendants.size()), troops);
            for (int troop = 1; troop <= troops; ++troop)
                p.state<server::LineUps>().troops[troop].attendants = {attendants[troop - 1], 0, 0, 0, 0};
        });
    }
    /// A hunt of the leader's team at a team monster, the member's troop beside the leader's.
    void startHunt(Bot& leader, int leaderTroop, Bot& member, int memberTroop) {
        // The steps build on one another: the team must exist before the member applies, the
        // member must be let in before it picks a troop, and it reports ready before the leader
        // starts the battle.
        leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE, monster(SLG_MON_TYPE::TeamMon)});
        ASSERT_EQ(leader.lastCode(), 0);
        // The member needs the team's id to apply, and the leader's own team record supplies it.
        member.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, leader.ask(cmd::MyTeam, {0}).id});
        leader.ask(cmd::TeamAgree, {member.uid()});
        leader.ask(cmd::TeamSelectTroop, {leaderTroop});
        member.ask(cmd::TeamSelectTroop, {memberTroop});
        member.ask(cmd::TeamReady, {1, 0});
        leader.ask(cmd::TeamBattle, {0});
        ASSERT_EQ(leader.lastCode(), 0);
        // The member's troop is already in the fight state here, with no clock run in between, so
        // a test can move a castle in the middle of the hunt.
        ASSERT_EQ(stateOf(member, memberTroop), Team_Fight);
    }
    /// A free tile of the mover's open areas some way from its castle.
    int newTile() {
        // The search starts 6 tiles off on both axes: from a castle at (100, 100) it looks around
        // (106, 106). That keeps the new tile apart from the old one, and areaMax holds it to the
        // areas open to the mover.
        const SlgGrid home = convertKeyToGrid(side(mover).pos);
        const std::optional<int> tile =
            server::freeTileNear(server.world(), convetGridToKey(home.x + 6, home.y + 6), side(mover).areaMax);
        // No free tile gives 0, which the first test rules out before it moves.
        return tile.value_or(0);
    }
};

}  // namespace

// The mover's four troops are put in four different situations: 1 marches out, 2 gathers, 3 is on
// its way back and 4 leads a hunt. One move has to bring all of them home.
TEST_F(CastleMoveServer, EveryTroopAwayComesHomeAtOnceAndTheHuntTheMoverLeadsBreaksUp) {
    lineUp(mover, 4);
    lineUp(other, 1);
    arrange([&] {
        mover.player().grant({kGold.withNum(10'000)});
        openTroops(mover.player(), {1, 2, 3, 4});
    });
    ASSERT_EQ(mover.player().holds(AttrTriple::item(kMoveItem)), 0);
    // Gathering comes first because it lets the clock run. A march sent earlier could have arrived
    // or come home by the time the mine is reached.
    const int mine = gatherAtFreeMine(mover, 2);
    ASSERT_EQ(stateOf(mover, 2), Gatter);
    const int prey = monster(SLG_MON_TYPE::Nomarl);
    mover.ask(cmd::SlgWar, {prey, 3});
    // Called back with no time passed since it left, so troop 3 is still on the road when the
    // castle moves.
    mover.ask(cmd::SlgWarBackNow, {3});
    ASSERT_EQ(stateOf(mover, 3), Back);
    mover.ask(cmd::SlgWar, {prey, 1});
    ASSERT_EQ(stateOf(mover, 1), Atk);
    startHunt(mover, 4, other, 1);
    // Taken as a plain number before the move, since the side's own position changes with it. The
    // last castle check needs the old tile.
    const int home = side(mover).pos;

    // A refused move leaves everything out where it was.
    mover.ask(cmd::SlgMoveCastle, {side(other).pos});
    ASSERT_EQ(mover.lastCode(), kTileTaken);
    EXPECT_EQ(stateOf(mover, 1), Atk);
    EXPECT_EQ(stateOf(mover, 2), Gatter);
    // The mate's troop stands for the whole hunt: had the refused move broken the team up, this
    // troop would have left the fight.
    EXPECT_EQ(stateOf(other, 1), Team_Fight);

    const int tile = newTile();
    ASSERT_NE(tile, 0);
    // Read after the refused move and just before the accepted one, so that the difference is the
    // price of a single move.
    const int64_t gold = mover.player().holds(kGold);
    mover.ask(cmd::SlgMoveCastle, {tile});
    ASSERT_EQ(mover.lastCode(), 0);
    EXPECT_EQ(gold - mover.player().holds(kGold), systemParam<int64_t>(114)) << "the price without the item";
    for (int troop = 1; troop <= 4; ++troop) {
        SCOPED_TRACE(troop);
        EXPECT_EQ(stateOf(mover, troop), Idle);
        // An idle state alone would not show a march still tied to the troop; a line id of 0 does.
        EXPECT_EQ(side(mover).troops.at(troop).lineId, 0);
    }
    EXPECT_EQ(linesOf(mover), 0) << "no march of the mover is left on the map";
    EXPECT_FALSE(findInBuckets(server::readObjects(server.world()).collects, mine)) << "the mine is free";
    // The mine itself must still stand, as its record is read without a null check; only its
    // player is cleared.
    EXPECT_EQ(findInBuckets(server::readObjects(server.world()).mines, mine)->player_id, 0);
    EXPECT_EQ(side(mover).pos, tile);
    // Castles are filed by tile, so a move must add the entry at the new key and take away the one
    // at the old key. Otherwise the castle would stand twice.
    EXPECT_TRUE(findInBuckets(server::readObjects(server.world()).castles, tile));
    EXPECT_FALSE(findInBuckets(server::readObjects(server.world()).castles, home));

    // The mate's troop is home too, and both are out of the team.
    EXPECT_EQ(stateOf(other, 1), Idle);
    EXPECT_FALSE(other.pushes(cmd::TeamDismissed).empty());
    EXPECT_EQ(other.ask(cmd::MyTeam, {0}).id, 0);
    EXPECT_EQ(mover.ask(cmd::MyTeam, {0}).id, 0);
    passTime(60);
    EXPECT_EQ(stateOf(mover, 1), Idle) << "nothing of the hunt or the marches comes back later";
    EXPECT_EQ(stateOf(other, 1), Idle);
}

// The roles are turned round here: the other player leads with its troop 1, and the mover is the
// member whose troop 1 leaves.
TEST_F(CastleMoveServer, AMemberWhoMovesTakesOnlyItsOwnTroopOutOfTheHunt) {
    lineUp(other, 1);
    startHunt(other, 1, mover, 1);
    const int64_t team = other.ask(cmd::MyTeam, {0}).id;

    mover.ask(cmd::SlgMoveCastle, {newTile()});
    ASSERT_EQ(mover.lastCode(), 0);
    EXPECT_EQ(stateOf(mover, 1), Idle);
    EXPECT_EQ(stateOf(other, 1), Team_Fight) << "the leader's hunt goes on";
    const MyTeamInfo record = mover.ask(cmd::MyTeam, {0});
    ASSERT_EQ(record.id, team) << "a locked team keeps its members";
    // The mover's seat is looked up by player id, because the seat itself outlives the troop that
    // filled it.
    const auto seat = std::ranges::find(record.mate_list, mover.uid(), [](const auto& e) { return e.mate_info.id; });
    ASSERT_NE(seat, record.mate_list.end());
    EXPECT_EQ(seat->queue_id, 0) << "the seat has no troop any more";

    // Waits until the hunt's fight is over and the leader's troop is back in its seat. Only then
    // could the hunt wrongly put the mover's troop back as well, which the last check rules out.
    for (int step = 0; step < 600 && stateOf(other, 1) != Team_Atk; ++step) passTime(1);
    EXPECT_EQ(stateOf(other, 1), Team_Atk) << "the leader's troop comes home to its seat";
    EXPECT_EQ(stateOf(mover, 1), Idle) << "the hunt does not take the mover's troop back";
}

TEST_F(CastleMoveServer, TheGuidesPrivateMarchComesHomeAtOnceAndDoesNotComeBackLater) {
    lineUp(mover, 1);
    mover.ask(cmd::SlgInitPrivate, {45002, int(SLG_PRIVATE_OBJ_TYPE::MONSTER)});
    ASSERT_EQ(mover.lastCode(), 0);
    // The monster's tile is known only from the push that answers the request, and the march
    // command needs it as its target.
    const int monster = mover.pushes(cmd::SlgPrivateObjects).back().monster_info.at(0).pos;
    mover.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), monster});
    ASSERT_EQ(mover.lastCode(), 0);
    ASSERT_EQ(stateOf(mover, 1), Atk);
    // The id of the march's line, kept so that the removal can be matched against exactly this one
    // line.
    const int64_t line = mover.pushes(cmd::SlgPrivateObjects).back().line_info.at(0).id;

    mover.ask(cmd::SlgMoveCastle, {newTile()});
    ASSERT_EQ(mover.lastCode(), 0);
    EXPECT_EQ(stateOf(mover, 1), Idle);
    const std::vector<s2c_slg_private_removed> removed = mover.pushes(cmd::SlgPrivateRemoved);
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().line_info, std::vector<int64_t>{line}) << "its line goes from the map";
    EXPECT_TRUE(removed.back().monster_info.empty()) << "the monster still stands";

    // Counted after the move, so any later push about private objects, such as an arrival or a
    // return, would raise the number.
    const size_t told = mover.pushes(cmd::SlgPrivateObjects).size();
    passTime(120);
    EXPECT_EQ(stateOf(mover, 1), Idle) << "no march arrives later, nor comes back to the new castle";
    EXPECT_EQ(mover.pushes(cmd::SlgPrivateObjects).size(), told);
    mover.ask(cmd::SlgAckPrivate, {1, int(SLG_PRIVATE_OBJ_TYPE::MONSTER), monster});
    EXPECT_EQ(mover.lastCode(), 0) << "the troop may march on the monster again";
}

// Two helpers guard the same castle, so the test can tell the removal of one garrison and its line
// from the clearing of all of them.
TEST_F(CastleMoveServer, AGarrisonComesHomeWithItsHelpLineAndAWithdrawalFindsALineFromAnyTile) {
    Bot third{server, "rival3"};
    for (Bot* helper : {&mover, &third}) {
        arrange([&] {
            auto& troops = helper->player().state<server::LineUps>().troops;
            // The defence troop is made from the first troop's line-up and then filled, because a
            // troop without soldiers is refused as a garrison.
            troops[server::kDefenceTroop] = troops[1];
            fillTroopSoldiers(helper->player(), server::kDefenceTroop);
        });
        helper->ask(cmd::SlgHelpLeague, {side(other).pos, other.uid()});
        ASSERT_EQ(helper->lastCode(), 0);
    }
    // Returns a copy at each call, so every check sees the list as it is at that moment.
    const auto lines = [&] { return *server::readObjects(server.world()).helpLines; };
    const auto helpers = [&] {
        std::vector<int64_t> uids;
        for (const SlgHelper& helper : side(other).helpers) uids.push_back(helper.player_id);
        return uids;
    };
    // Both lines are written down before any castle moves. Afterwards the mover's position no
    // longer gives the tile where its line began.
    const LeagueHelpLine moversLine{.start_pos = side(mover).pos, .end_pos = side(other).pos};
    const LeagueHelpLine thirdsLine{.start_pos = side(third).pos, .end_pos = side(other).pos};
    ASSERT_EQ(lines().size(), 2u);

    mover.ask(cmd::SlgMoveCastle, {newTile()});
    ASSERT_EQ(mover.lastCode(), 0);
    EXPECT_EQ(side(mover).help.player_id, 0) << "the garrison is home";
    EXPECT_EQ(helpers(), std::vector<int64_t>{third.uid()});
    ASSERT_EQ(lines().size(), 1u) << "its line goes, the other helper's stays";
    EXPECT_EQ(lines().front().start_pos, thirdsLine.start_pos);
    const auto deleted = other.pushes(cmd::SlgLeagueHelpLinesChange).back().del_info;
    ASSERT_EQ(deleted.size(), 1u) << "the guild sees the line from the old tile go";
    EXPECT_EQ(deleted.front().start_pos, moversLine.start_pos);
    EXPECT_EQ(other.pushes(cmd::SlgHelpUpdate).back().helpers.size(), 1u);
    EXPECT_EQ(mover.pushes(cmd::SlgHelpUpdate).back().help_info.pos, 0);

    // A line kept from an older tile, as a world saved before could hold it, goes with its garrison too.
    arrange([&] { server::sideOf(third.player()).pos = convetGridToKey(1, 1); });
    // A tile of 0 calls the garrison back, and the uid says from whose castle. The line still
    // starts at the third player's former tile, so looking for it by the present position would
    // miss it.
    third.ask(cmd::SlgHelpLeague, {0, other.uid()});
    ASSERT_EQ(third.lastCode(), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(helpers().empty());
    EXPECT_EQ(other.pushes(cmd::SlgLeagueHelpLinesChange).back().del_info.at(0).start_pos, thirdsLine.start_pos);
}

TEST_F(CastleMoveServer, TheGarrisonsInAMovedCastleStayWithItAndTheirLinesEndAtItsNewTile) {
    Bot guard{server, "rival3"};
    arrange([&] {
        auto& troops = guard.player().state<server::LineUps>().troops;
        troops[server::kDefenceTroop] = troops[1];
        fillTroopSoldiers(guard.player(), server::kDefenceTroop);
    });
    const int home = side(mover).pos;
    guard.ask(cmd::SlgHelpLeague, {home, mover.uid()});
    ASSERT_EQ(guard.lastCode(), 0);

    const int tile = newTile();
    mover.ask(cmd::SlgMoveCastle, {tile});
    ASSERT_EQ(mover.lastCode(), 0);
    EXPECT_EQ(side(guard).help.pos, tile);
    EXPECT_EQ(guard.pushes(cmd::SlgHelpUpdate).back().help_info.pos, tile) << "the helper hears where it guards";
    EXPECT_EQ(side(mover).helpers.size(), 1u);
    // A reference, unlike the copies in the test above: the check after the withdrawal sees the
    // emptied list without reading it again.
    const auto& lines = *server::readObjects(server.world()).helpLines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().start_pos, side(guard).pos);
    EXPECT_EQ(lines.front().end_pos, tile);
    // The guild's map drops the old line before it draws the new one from the same castle.
    const std::vector<s2c_slg_help_lines_change> told = guard.pushes(cmd::SlgLeagueHelpLinesChange);
    // The next checks index the last two pushes, so there must be at least two.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2].del_info.at(0).end_pos, home);
    EXPECT_TRUE(told[told.size() - 2].add_info.empty());
    EXPECT_EQ(told.back().add_info.at(0).end_pos, tile);

    guard.ask(cmd::SlgHelpLeague, {0, mover.uid()});
    ASSERT_EQ(guard.lastCode(), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(side(mover).helpers.empty());
}

// Not a move, but the same troops out on the map: a troop gathering on a mine shows its owner's guild to those who
// watch the mine, and follows it when the owner leaves the guild.
TEST_F(CastleMoveServer, AGatheringTroopShowsTheGuildItsOwnerLeaves) {
    // Here the other player gathers and leaves the guild, while the mover only watches the mine.
    lineUp(other, 1);
    arrange([&] { openTroops(other.player(), {1}); });
    const int mine = gatherAtFreeMine(other, 1);
    ASSERT_EQ(stateOf(other, 1), Gatter);
    const int64_t guild = server::leagueOf(other.player());
    ASSERT_NE(guild, 0);
    const auto shownGuild = [&] {
        return findInBuckets(server::readObjects(server.world()).collects, mine)->league_id;
    };
    EXPECT_EQ(shownGuild(), guild);

    // Asking for the big grid that holds the mine makes the mover one of its watchers. Without it
    // the mover would have no reason to hear of the change.
    mover.ask(cmd::SlgMapInfo, {counted(std::vector{converGridKeyToBigGrid(mine)})});
    // Counted once the mover is watching, so that the other's leaving must add exactly one push.
    const size_t heard = mover.pushes(cmd::SlgCollectChange).size();
    other.ask(cmd::LeagueQuit, {0});
    ASSERT_EQ(other.lastCode(), 0);
    EXPECT_EQ(shownGuild(), 0);
    ASSERT_EQ(mover.pushes(cmd::SlgCollectChange).size(), heard + 1);
    const s2c_slg_collect_change told = mover.pushes(cmd::SlgCollectChange).back();
    ASSERT_EQ(told.collect_info.size(), 1u);
    EXPECT_EQ(std::tuple(told.collect_info.front().pos, told.collect_info.front().league_id), std::tuple(mine, 0));
}
