// A castle's garrisons are its guild mates', over the protocol: a garrison goes home as its player or the castle's
// owner leaves the guild or is expelled from it, and as a world is loaded whose garrisons outlived their guild.
#include "engine/core/Json.h"
#include "protocol/league.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

// The value that makes the leader's appoint command expel a member instead of giving a post.
constexpr int kFire = 3;

// All three belong to one guild at the start. The leader takes no part in the garrison: it expels
// members and hears what the guild is told.
struct Garrisons : Journey {
    Bot leader{server, "rival1"};
    Bot guard{server, "rival4"};
    Bot owner{server, "rival5"};

    static const server::WorldSide& side(Bot& bot) { return server::readSide(bot.player()); }
    // Leaves the guard's defence troop standing in the owner's castle. The troop copies the first
    // troop's line-up and gets soldiers before the command, which refuses an empty one.
    void garrison() {
        arrange([&] {
            auto& troops = guard.player().state<server::LineUps>().troops;
            troops[server::kDefenceTroop] = troops[1];
            fillTroopSoldiers(guard.player(), server::kDefenceTroop);
        });
        guard.ask(cmd::SlgHelpLeague, {side(owner).pos, owner.uid()});
        ASSERT_EQ(guard.lastCode(), 0);
        ASSERT_EQ(side(owner).helpers.size(), 1u);
    }
};

// One way for a guild tie to end. A plain function pointer is enough, as the lambdas capture
// nothing and reach the bots through the fixture they are handed.
struct Parting {
    const char* what;
    void (*part)(Garrisons& test);
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const Parting& parting, std::ostream* out) {
    *out << parting.what;
}

// Only the parting cases need a parameter. The other tests use the plain fixture, so they stay
// ordinary TEST_F tests.
struct GarrisonsOfParting : Garrisons, testing::WithParamInterface<Parting> {};

TEST_P(GarrisonsOfParting, GoHomeWithTheirHelpLines) {
    garrison();
    // A copy taken while the line exists; the list is empty after the parting, and the start tile
    // is still needed for comparison.
    const LeagueHelpLine line = server::readObjects(server.world()).helpLines->at(0);
    GetParam().part(*this);
    EXPECT_EQ(side(guard).help.player_id, 0);
    EXPECT_TRUE(side(owner).helpers.empty());
    EXPECT_TRUE(server::readObjects(server.world()).helpLines->empty());
    EXPECT_TRUE(owner.pushes(cmd::SlgHelpUpdate).back().helpers.empty()) << "the castle's owner hears it";
    EXPECT_EQ(guard.pushes(cmd::SlgHelpUpdate).back().help_info.player_id, 0) << "and so does the guard";
    // The leader stays in the guild in all four cases, so it is the one witness that fits
    // whichever side leaves.
    const std::vector<LeagueHelpLine> gone = leader.pushes(cmd::SlgLeagueHelpLinesChange).back().del_info;
    ASSERT_EQ(gone.size(), 1u) << "the guild sees the line go";
    EXPECT_EQ(gone.front().start_pos, line.start_pos);
    // A fresh request must agree with the pushes, so a client that opens the map later sees no
    // garrison either.
    EXPECT_TRUE(owner.ask(cmd::SlgMyMapInfo).helpers.empty());
}

// Covers both ends of the garrison, guard and owner, each leaving by its own will and by
// expulsion. The last argument names the cases, and GoogleTest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Partings, GarrisonsOfParting,
    testing::Values(Parting{"GuardQuits", [](Garrisons& test) { test.guard.ask(cmd::LeagueQuit); }},
                    Parting{"OwnerQuits", [](Garrisons& test) { test.owner.ask(cmd::LeagueQuit); }},
                    Parting{"GuardExpelled",
                            [](Garrisons& test) {
                                test.leader.ask(cmd::LeagueAppoint, {test.guard.uid(), kFire});
                            }},
                    Parting{"OwnerExpelled",
                            [](Garrisons& test) {
                                test.leader.ask(cmd::LeagueAppoint, {test.owner.uid(), kFire});
                            }}),
    [](const testing::TestParamInfo<Parting>& info) { return std::string(info.param.what); });

/// A defence troop garrisons only with soldiers, as the castle's panel asks: the server counts them as the client does,
/// each attendant's own up to its most.
TEST_F(Garrisons, ADefenceTroopWithoutSoldiersGarrisonsNobody) {
    constexpr int kNoSoldiers = 31104003;
    server::Player& p = guard.player();
    // Gives every attendant of the defence troop the same number of soldiers. A tid of 0 is an
    // empty seat and is skipped.
    const auto soldiersOfDefence = [&](int each) {
        arrange([&] {
            auto& troops = p.state<server::LineUps>().troops;
            troops[server::kDefenceTroop] = troops[1];
            for (const int tid : troops[1].attendants) {
                if (tid != 0) server::attendantOf(p, tid).soldiers = each;
            }
        });
    };
    soldiersOfDefence(0);
    guard.ask(cmd::SlgHelpLeague, {side(owner).pos, owner.uid()});
    EXPECT_EQ(guard.lastCode(), kNoSoldiers);
    EXPECT_TRUE(side(owner).helpers.empty());
    // The rule called directly on the troop's info must give the same answer as the command did.
    EXPECT_FALSE(mayGarrison(server::troopOf(p, server::kDefenceTroop).info));

    // One soldier for each attendant is enough, which sets the border right above zero.
    soldiersOfDefence(1);
    EXPECT_GT(server::troopOf(p, server::kDefenceTroop).info.soldier_num, 0);
    guard.ask(cmd::SlgHelpLeague, {side(owner).pos, owner.uid()});
    EXPECT_EQ(guard.lastCode(), 0);
    EXPECT_EQ(side(owner).helpers.size(), 1u);
}

/// A world saved while a garrison stayed on after its player left the guild sends it home as it loads; one of guild
/// mates stays.
TEST_F(Garrisons, ThoseThatOutlivedTheirGuildGoHomeAsASavedWorldLoads) {
    garrison();
    Bot mate{server, "rival3"};
    arrange([&] {
        auto& troops = mate.player().state<server::LineUps>().troops;
        troops[server::kDefenceTroop] = troops[1];
        fillTroopSoldiers(mate.player(), server::kDefenceTroop);
    });
    mate.ask(cmd::SlgHelpLeague, {side(owner).pos, owner.uid()});
    ASSERT_EQ(mate.lastCode(), 0);
    // Writes the guild directly instead of sending the quit command, which would already have sent
    // the garrison home and left nothing for the load to mend.
    arrange([&] { server::setLeague(guard.player(), 0); });
    // Goes through JSON text and back, so the second server starts from what a saved world really
    // holds.
    const Value saved = parseJson(toJson(server.world().save()));

    server::Server loaded({.world = &saved});
    // The bots are connected to the first server, so the loaded world's players are looked up by
    // uid.
    const server::WorldSide& ownerSide = server::readSide(loaded.world().player(owner.uid()));
    ASSERT_EQ(ownerSide.helpers.size(), 1u);
    EXPECT_EQ(ownerSide.helpers.front().player_id, mate.uid());
    EXPECT_EQ(server::readSide(loaded.world().player(guard.uid())).help.player_id, 0);
    EXPECT_EQ(server::readSide(loaded.world().player(mate.uid())).help.player_id, owner.uid());
    const std::vector<LeagueHelpLine>& lines = *server::readObjects(loaded.world()).helpLines;
    ASSERT_EQ(lines.size(), 1u);
    // The line left must start at the mate's castle: a count of one alone would not show that the
    // right line was dropped.
    EXPECT_EQ(lines.front().start_pos, server::readSide(loaded.world().player(mate.uid())).pos);
}

}  // namespace
