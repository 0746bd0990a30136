// The tower's requests against the local server: what is sent, what the store keeps when a reply is refused or lost,
// and the rules the server holds a run to.
#include "config/EquipmentRules.h"
#include "config/GameSystemConfig.h"
#include "protocol/battle.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/ghost_dup.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"

namespace {

using enum E_GHOST_DUP_STATE;

// Gives each test both ends of one player's run: tower() and store() are the client's, run() is
// the server's own record. A change made through run() reaches the store only when it is pushed or
// comes with a reply.
class GhostService : public Journey {
protected:
    // The value comes from the tower's own row in the system table, so the fixture follows the
    // table if the condition changes.
    GhostService() {
        arrange([&] { server::setValue(me(), GameSystemConfig.at(GhostDupRule::kTowerSystem).condition.at(0)); });
    }
    GhostDupCom& tower() { return *Game.ghostDupCom; }
    GhostDupDB& store() { return *Game.ghostDupDB; }
    server::GhostTower& run() { return me().state<server::GhostTower>(); }
    // The wait is part of the step: until the reply has arrived the store has no run, and the
    // tests read the lent attendants straight after this.
    void started() {
        tower().reqToGetStart();
        player.wait(1);
    }
    // Sets the state on the server and pushes the run, so that the client judges its next request
    // by the same state. Without the push the store would still hold the old one.
    void inState(E_GHOST_DUP_STATE state) {
        arrange([&] {
            run().state = toInt(state);
            server::pushGhostRun(me());
        });
        player.wait(0.5);
    }
};

TEST_F(GhostService, TheRunReachesTheStoreOnlyAfterTheStartsReply) {
    // Starts as true so that a callback that never runs fails the test as well.
    bool sawRunInReply = true;
    tower().reqToGetStart({Game.ghostDupCom.get(), [&] { sawRunInReply = store().getOriGhostDupID() != 0; }});
    player.wait(1);
    EXPECT_FALSE(sawRunInReply);
    EXPECT_EQ(store().getOriGhostDupID(), 1);
    // Index 0 of the queue is position 1, and a new run already has its first lent attendant
    // standing there.
    EXPECT_EQ(store().getCurDeployAttendantQueue().at(0), run().attendants.at(0).tid);
}

TEST_F(GhostService, TwoBoxClaimsCloseTogetherSendOneAndNoneIsSentBesideABox) {
    started();
    tower().reqToGetGhostDupBoxAward();
    player.wait(1);
    EXPECT_TRUE(server.received(cmd::GhostDupBox).empty()) << "no box waits on a floor that stands";

    inState(CAN_GET_BOX_AWARD);
    int opened = 0;
    const GhostAwardsDone count{Game.ghostDupCom.get(), [&](const std::vector<rec_ghost_award>&) { ++opened; }};
    // Both claims go out before any wait, so the second meets the first still unanswered. One
    // opening in the count shows that the second claim's callback is dropped, not kept for later.
    tower().reqToGetGhostDupBoxAward(count);
    tower().reqToGetGhostDupBoxAward(count);
    player.wait(1);
    EXPECT_EQ(server.received(cmd::GhostDupBox).size(), 1u);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(store().getCurGhostState(), CAN_DRAW_CARD);
}

TEST_F(GhostService, ALostBoxReplyLetsTheNextClaimGo) {
    started();
    inState(CAN_GET_BOX_AWARD);
    server.mishaps.drop(cmd::GhostDupBox);
    tower().reqToGetGhostDupBoxAward();
    // Longer than the other waits, because the claim is released only when the missing reply is
    // reported, not when it is dropped.
    player.wait(6);
    EXPECT_FALSE(tower().isBoxClaimSent()) << "the claim is released once its reply is reported lost";
    // Sets a waiting box again at both ends, whatever the lost exchange left behind, so that only
    // a claim still marked as sent could hold back the next one.
    inState(CAN_GET_BOX_AWARD);
    tower().reqToGetGhostDupBoxAward();
    player.wait(1);
    EXPECT_EQ(server.received(cmd::GhostDupBox).size(), 2u);
}

TEST_F(GhostService, ARefusedPoolRequestKeepsThePool) {
    started();
    tower().reqToGhostDupList();
    player.wait(1);
    // Without a filled pool here, the same count after the refusal would prove nothing.
    ASSERT_EQ(store().getAttendantList().size(), 3u);
    refuse(cmd::GhostDupList);
    bool called = false;
    tower().reqToGhostDupList({Game.ghostDupCom.get(), [&] { called = true; }});
    player.wait(1);
    EXPECT_TRUE(called) << "the pool's callback runs whatever the code";
    EXPECT_EQ(store().getAttendantList().size(), 3u);
}

TEST_F(GhostService, ALineUpSaveSplitsTheTalismansAndTheServerHoldsItToThePool) {
    started();
    const std::vector<int> lent = {run().attendants.at(0).tid, run().attendants.at(1).tid};
    arrange([&] { run().talismans.push_back({.id = 3002, .tid = 3002, .level = 40, .star = 3}); });
    tower().reqGhostDupDeploy({lent[0], lent[1], 0, 0, 0}, {0, 3002, 0});
    player.wait(1);
    // Each list is led by its length: 5 and the five positions, then the three talisman slots cut
    // into one and two. So {0, 3002, 0} travels as 1, 0 and 2, 3002, 0.
    EXPECT_EQ(server.received(cmd::GhostDupDeploy).back(),
              Value::list({5, lent[0], lent[1], 0, 0, 0, 1, 0, 2, 3002, 0}));
    EXPECT_EQ(store().getCurDeployTalismanQueue(), (std::vector<int64_t>{0, 3002, 0}));

    // An attendant from outside the pool, or a position the floor has not opened, is refused.
    tower().reqGhostDupDeploy({2101, 0, 0, 0, 0}, {});
    // The new run stands on floor 1, which opens three positions, so an attendant in the fourth is
    // refused even though it is lent.
    tower().reqGhostDupDeploy({lent[0], 0, 0, lent[1], 0}, {});
    player.wait(1);
    EXPECT_EQ(store().getCurDeployAttendantQueue(), (std::vector<int>{lent[0], lent[1], 0, 0, 0}));
}

/// The lent cards fight as any line-up does: with the role's own values and its soldiers' share among them, and the
/// role's upper hand rather than a count of cards; and each position wears the tower's best god set.
TEST_F(GhostService, TheTowersLineUpFightsWithWhatTheRoleBrings) {
    Bot climber(server, "tower-climber");
    // Two copies of one line-up that differ only in the god set, so a difference in force can come
    // from nothing else.
    server::FightSide expected, unequipped;
    int64_t lentHp = 0;
    FightAttrs own;
    arrange([&] {
        server::Player& role = climber.player();
        server::setValue(role, GameSystemConfig.at(GhostDupRule::kTowerSystem).condition.at(0));
        server::refreshPower(role);
        own = server::ownFightValues(role);
    });
    // With zeros here the checks on priority and HP below could pass without the role adding
    // anything.
    ASSERT_GT(own[E_FIGHT_ATTR::UPPER_HAND], 0);
    ASSERT_GT(own[E_FIGHT_ATTR::HP], 0);
    climber.ask(cmd::GhostDupStart, {0});
    ASSERT_EQ(climber.lastCode(), 0);
    arrange([&] {
        server::Player& role = climber.player();
        const server::GhostTower& tower = role.state<server::GhostTower>();
        for (const auto& [position, tid] : tower.queue) {
            // The queue also holds talismans, under keys from 11 up, and a tid of 0 is an empty
            // position; neither is a fighter.
            if (position > 5 || tid == 0) continue;
            const auto lent = std::ranges::find(tower.attendants, tid, &server::Attendant::tid);
            ASSERT_NE(lent, tower.attendants.end());
            expected.cards.push_back(server::fighterOf(*lent));
            expected.cards.back().position = position;
            // Summed before the line-up bonus is added, so it is the cards' own HP alone.
            lentHp += int64_t(expected.cards.back().attrs[E_FIGHT_ATTR::HP]);
        }
        unequipped = expected;
        server::addLineUpBonus(role, expected, EquipmentRules::bestGodSetAttr());
        server::addLineUpBonus(role, unequipped, AttrList{});
    });
    // An assert inside the lambda leaves only the lambda, so the test checks for itself that there
    // are fighters to compare.
    ASSERT_FALSE(expected.cards.empty());
    climber.ask(cmd::GhostDupBattle, {1, 1});
    const std::vector<BattleReport> fights = climber.pushes(cmd::BattleFight);
    ASSERT_EQ(fights.size(), 1u);
    const rec_bat_side& ours = fights[0].a_bat_info;
    EXPECT_EQ(ours.priority, own[E_FIGHT_ATTR::UPPER_HAND]) << "the rank's upper hand, not the cards counted";
    // A lower bound only, since other shares may add to the HP; the force below is compared
    // exactly.
    EXPECT_GE(ours.max_hp, lentHp + int64_t(own[E_FIGHT_ATTR::HP])) << "the rank's HP join the lent cards' own";
    EXPECT_EQ(ours.force, expected.force);
    EXPECT_GT(ours.force, unequipped.force);
}

TEST_F(GhostService, RevivesStopAtEightAndASkipNeedsTheBestFloor) {
    started();
    // Set before inState, whose push then carries the spent revives to the client together with
    // the state.
    arrange([&] { run().relived = 8; });
    inState(DEAD);
    tower().reqToGhostDupRelive();
    player.wait(1);
    EXPECT_EQ(run().state, toInt(DEAD));

    inState(NORMAL);
    arrange([&] { run().best = 0; });
    tower().reqToGetGhostDupBattle(true, 1);
    player.wait(1);
    EXPECT_EQ(run().state, toInt(NORMAL)) << "nothing has been passed, so nothing may be skipped";
}

TEST_F(GhostService, AResetReportsTheRankAndTheRunEndsAfterTheSettlementHasIt) {
    started();
    tower().reqToReset();
    player.wait(1);
    // Floor 0 is how an ended run reads, at both ends. The rank label is checked after that, so it
    // must outlast the clearing of the run.
    EXPECT_EQ(run().floor, 0);
    EXPECT_EQ(store().getOriGhostDupID(), 0);
    // Six floors passed: the rivals of seven and eight floors are ahead.
    EXPECT_EQ(player.textOf("labRank"), "3");
}

}  // namespace
