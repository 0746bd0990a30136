// A protected castle over the protocol: a march on it turns back unfought and takes nothing, both sides are told so
// by a report without a battle, the castle shows its shield; troops sent against a castle end the sender's own
// protection, and a newcomer's protection sends none.
#include <gmock/gmock.h>

#include "config/GameSystemConfig.h"
#include "protocol/home.h"
#include "protocol/mail.h"
#include "protocol/slg.h"
#include "server/features/deploy.h"
#include "server/features/home.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/SystemFuncType.h"

namespace {

using enum SLG_TEAM_STATE;

constexpr int kNewcomerProtected = 31101003;
constexpr AttrTriple kCave{E_ROLE_ATTR_TYPE::BUILDING, 1, 1};

struct CastleProtection : Journey {
    CastleProtection() : Journey("") {}

    Bot attacker{server, "rival2"};
    /// Of no guild, so that the attacker may attack its castle.
    Bot defender{server, "rival8"};

    int castleOf(Bot& bot) { return server::readSide(bot.player()).pos; }
    const WorldCastleRecord& castle(Bot& bot) {
        return *findInBuckets(server::readObjects(server.world()).castles, castleOf(bot));
    }
    const server::WorldTroop& troop(Bot& bot, int team) { return server::readSide(bot.player()).troops.at(team); }
    /// The reports mailed to the bot so far, as the server answers them.
    std::vector<s2c_slg_war_report> reports(Bot& bot) {
        std::vector<s2c_slg_war_report> found;
        for (const s2c_mail_new& mail : bot.pushes(cmd::MailNew)) {
            if (mail.mail_info.param.empty()) continue;
            found.push_back(bot.ask(cmd::SlgBattleReport, {mail.mail_info.param.front().number(1), 0}));
        }
        return found;
    }
    /// The attacker's first troop marches on the defender's castle and the world goes on until it is home.
    void besiege() {
        attacker.ask(cmd::SlgWar, {castleOf(defender), 1});
        ASSERT_EQ(attacker.lastCode(), 0);
        for (int second = 0; second < 1'800 && troop(attacker, 1).info.state != Idle; second += 5) passTime(5);
        ASSERT_EQ(troop(attacker, 1).info.state, Idle);
    }
};

}  // namespace

TEST_F(CastleProtection, AMarchOnAProtectedCastleTurnsBackUnfoughtAndBothSidesAreTold) {
    // The castle stands without defenders, so that only its protection keeps the siege off.
    // The castle stands whole, so that anything a siege took would show.
    arrange([&] {
        defender.player().state<server::LineUps>().troops[5].attendants.assign(5, 0);
        server::restoreProsperity(defender.player());
    });
    struct Case {
        const char* name;
        std::function<void(server::Player&)> protect;
    };
    const std::vector<Case> cases{{"a protection bought", [](server::Player&) {}},  // the mid-game base starts with one
                                  {"the newcomer's", [](server::Player& p) {
                                       server::endProtection(p);
                                       p.charge({kCave.withNum(p.holds(kCave) - 1)});
                                   }}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        arrange([&] { each.protect(defender.player()); });
        ASSERT_TRUE(server::isProtected(defender.player()));
        passTime(1);
        EXPECT_EQ(castle(defender).safe_state, 1) << "the castle shows its shield";
        const server::Prosperity before = server::prosperityOf(defender.player());
        const int64_t spring = defender.player().holds(AttrTriple(E_BUILDING_SOURCE::SPRING));
        const size_t attackerReports = reports(attacker).size(), defenderReports = reports(defender).size();
        besiege();

        EXPECT_EQ(server::prosperityOf(defender.player()).lost, before.lost);
        EXPECT_EQ(defender.player().holds(AttrTriple(E_BUILDING_SOURCE::SPRING)), spring);
        const std::vector<s2c_slg_war_report> ofAttacker = reports(attacker), ofDefender = reports(defender);
        ASSERT_EQ(ofAttacker.size(), attackerReports + 1);
        ASSERT_EQ(ofDefender.size(), defenderReports + 1);
        for (const s2c_slg_war_report& report : {ofAttacker.back(), ofDefender.back()}) {
            EXPECT_EQ(report.bat_result, 0) << "the attack failed";
            EXPECT_TRUE(report.battle_list.empty()) << "unfought";
            EXPECT_TRUE(report.awards.empty());
            EXPECT_EQ(report.def_prosperity_dec, 0);
            EXPECT_EQ(report.def_unit.pos, castleOf(defender));
        }
        EXPECT_EQ(ofDefender.back().bat_report_part, 2);
        passTime(600);  // the troop's spirit comes back before the next case
    }

    // Once the protection is over, the same march takes the castle.
    arrange([&] {
        defender.player().grant({kCave.withNum(8 - defender.player().holds(kCave))});
        server::endProtection(defender.player());
    });
    passTime(1);
    EXPECT_EQ(castle(defender).safe_state, 0);
    besiege();
    EXPECT_GT(server::prosperityOf(defender.player()).lost, 0);
    EXPECT_EQ(reports(defender).back().bat_result, 1);
}

TEST_F(CastleProtection, TroopsSentAgainstACastleEndTheSendersProtectionButNotAgainstAMonster) {
    ASSERT_TRUE(server::isProtected(attacker.player()));
    const int64_t protectedUntil = attacker.ask(cmd::HomeInfo).safe_time;
    ASSERT_GT(protectedUntil, int64_t(server.world().now()));

    // A march on a monster keeps it.
    const int home = castleOf(attacker);
    int prey = 0;
    for (const auto& [grid, monsters] : server::readObjects(server.world()).monsters) {
        for (const auto& [key, monster] : monsters) {
            if (prey == 0 || calcGridDistance(key, home) < calcGridDistance(prey, home)) prey = key;
        }
    }
    attacker.ask(cmd::SlgWar, {prey, 1});
    ASSERT_EQ(attacker.lastCode(), 0);
    EXPECT_EQ(attacker.ask(cmd::HomeInfo).safe_time, protectedUntil);
    for (int second = 0; second < 1'800 && troop(attacker, 1).info.state != Idle; second += 5) passTime(5);
    ASSERT_EQ(troop(attacker, 1).info.state, Idle);
    ASSERT_TRUE(server::isProtected(attacker.player()));

    attacker.ask(cmd::SlgWar, {castleOf(defender), 1});
    ASSERT_EQ(attacker.lastCode(), 0);
    EXPECT_FALSE(server::isProtected(attacker.player()));
    ASSERT_FALSE(attacker.pushes(cmd::HomeSafeTime).empty());
    EXPECT_LE(attacker.pushes(cmd::HomeSafeTime).back().safe_time, int64_t(server.world().now()));
    EXPECT_EQ(castle(attacker).safe_state, 0) << "its own castle has lost its shield";
}

TEST_F(CastleProtection, ANewcomersProtectionSendsNoTroopAgainstACastleAndChangesNothing) {
    // Down to the cave that opens the first troop, below the newcomer's protection.
    const AttrTriple firstTroop = GameSystemConfig.get(TEAM_DEPLOY_SYSTEM(1)).condition.front();
    arrange([&] { attacker.player().charge({kCave.withNum(attacker.player().holds(kCave) - firstTroop.num)}); });
    const int64_t protectedUntil = attacker.ask(cmd::HomeInfo).safe_time;
    attacker.ask(cmd::SlgWar, {castleOf(defender), 1});
    EXPECT_EQ(attacker.lastCode(), kNewcomerProtected);
    EXPECT_EQ(troop(attacker, 1).info.state, Idle);
    EXPECT_EQ(troop(attacker, 1).lineId, 0);
    EXPECT_EQ(attacker.ask(cmd::HomeInfo).safe_time, protectedUntil);
}
