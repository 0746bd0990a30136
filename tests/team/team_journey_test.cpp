// Group teams against the local server, with a second player over the real protocol: making a team from the HUD
// through the target editor, an application that raises the bubble and is agreed to, locking and swapping seats, and
// the start of a hunt; the service's checks before its requests, and what its pushes leave in the store.
#include "config/MsgConfig.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "protocol/team.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "support/Overheard.h"
#include "support/TeamMonsters.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/UIManager.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgTeam/CCSlgTeamEditUI.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/team/CCMakeTeamView.h"
#include "ui/team/CCTeamCom.h"
#include "ui/team/CCTeamInvite.h"
#include "ui/team/CCTeamTargetEditView.h"

namespace {

using testing::Contains;
using testing::Not;

class TeamJourney : public Journey {
protected:
    CCTeamCom& service() { return *Game.teamCom; }
    const MyTeamInfo& mine() { return *service().getMyTeamInfo(); }
    int64_t uidOf(const std::string& account) { return server.player(account).uid(); }
    std::string tip(std::string_view key) { return stringCfgCom.content(key); }

    /// The demo player leads a team of the given level.
    int64_t leadTeam(int level = 3) {
        service().reqTeamOpt(E_TEAM_OPT::CREATE_WITH_LV, level);
        player.wait(0.5);
        return mine().id;
    }
    /// The second player applies to the demo player's team, and is agreed to.
    void takeIn(Bot& mate) {
        mate.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, mine().id});
        player.wait(0.5);
        service().reqAgreeApply(mate.uid(), "");
        player.wait(0.5);
    }
    /// As `takeIn`, and the mate chooses its first troop over the protocol.
    void takeInWithTroop(Bot& mate) {
        takeIn(mate);
        mate.ask(cmd::TeamSelectTroop, {1});
        ASSERT_EQ(mate.lastCode(), 0);
    }
    /// The team view's card of that player's seat; "" when the player holds none.
    std::string cardOf(int64_t uid) {
        const auto seat = std::ranges::find_if(mine().mate_list, [&](const auto& e) { return e.mate_info.id == uid; });
        return seat == mine().mate_list.end() ? std::string() : formatText("panPlayers/pan%s", seat->pos);
    }
    /// The tile of a team monster on the map.
    int teamMonsterTile() { return ::teamMonsterTile(server.world()); }
};

TEST_F(TeamJourney, TheHudLeadsThroughTheTargetEditorToANewTeamThatAnApplicantJoins) {
    player.tap("btnTeam").shot("team-make-empty");
    ASSERT_TRUE(Game.uiManager->isOpen("CCMakeTeamView"));
    EXPECT_TRUE(player.sees("暂时没有队伍"));

    player.tap("btnCreateTeam").shot("team-target-editor");
    ASSERT_TRUE(Game.uiManager->isOpen("CCTeamTargetEditView"));
    auto& editor = *service().getView<CCTeamTargetEditView>();
    EXPECT_EQ(editor.getPage(), 0) << "without an earlier team the editor starts on level 1";
    EXPECT_FALSE(player.node<Widget>("btnPre").isEnabled());
    player.tap("btnNext").drag("panPage", {-120, 0});
    EXPECT_EQ(editor.getPage(), 2) << "a swipe to the left turns to the next level";
    EXPECT_TRUE(player.node<Widget>("btnPre").isEnabled());
    player.tap("btnOk").wait(0.5);

    ASSERT_TRUE(service().isInTeam());
    EXPECT_TRUE(service().isTeamLeader());
    EXPECT_EQ(service().getMyTeamListInfo()->target_lv, 3);
    EXPECT_EQ(service().getLastTargetLv(), 3);
    EXPECT_FALSE(Game.uiManager->isOpen("CCTeamTargetEditView")) << "the editor closes once the team exists";
    EXPECT_FALSE(Game.uiManager->isOpen("CCMakeTeamView")) << "the making view gives way to the team view";
    EXPECT_TRUE(Game.uiManager->isOpen("CCTeamView"));
    player.tap("btnClose");

    // A second player sees the team, applies, and the leader's bubble rises.
    Bot applicant(server, "rival3");
    const s2c_team_list listed = applicant.ask(cmd::TeamList, {0});
    ASSERT_EQ(listed.list.size(), 1u);
    EXPECT_EQ(listed.list.front().leader_info.id, me().uid());
    applicant.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, mine().id});
    ASSERT_EQ(applicant.lastCode(), 0);
    player.wait(0.5);
    ASSERT_EQ(service().getApplyList().size(), 1u);
    EXPECT_EQ(service().isShowNewApplyBubble(E_TEAM_TYPE::SLG_TEAM, false),
              std::pair(true, std::string("mk_team_tip9")));
    player.shot("team-hud-bubble");
    EXPECT_TRUE(player.sees(tip("mk_team_tip9"))) << "the HUD's team button raises the bubble";

    // The applications page clears the bubble; agreeing brings the applicant into both ends' records.
    service().openTeamConcateView(E_TEAM_TYPE::SLG_TEAM, CCTeamInvite::ApplyList);
    player.wait(0.3).shot("team-invite-applications");
    EXPECT_FALSE(service().isShowNewApplyBubble(E_TEAM_TYPE::SLG_TEAM, false).first);
    player.tapText("同意").wait(0.5);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.contentfmt("mk_team_tip50", server::nameOf(server.player("rival3")))));
    ASSERT_EQ(mine().mate_list.size(), 2u);
    EXPECT_EQ(service().getTeamMenberNum(), std::pair(2, 3));
    EXPECT_TRUE(service().getApplyList().empty());
    ASSERT_FALSE(applicant.pushes(cmd::MyTeam).empty());
    const MyTeamInfo theirs = applicant.pushes(cmd::MyTeam).back();
    EXPECT_EQ(theirs.id, mine().id);
    EXPECT_EQ(theirs.leader_id, me().uid());
    EXPECT_EQ(theirs.mate_list.size(), 2u);
}

TEST_F(TeamJourney, SeatsLockSwapAndAHuntStartsWithTwoOnTheTarget) {
    const int tile = teamMonsterTile();
    ASSERT_NE(tile, 0) << "the world holds team monsters";
    service().reqTeamOpt(E_TEAM_OPT::CREATE, tile);
    player.wait(0.5);
    ASSERT_TRUE(service().isInTeam());
    EXPECT_EQ(mine().target_pos, tile);

    Bot mate(server, "rival3");
    takeIn(mate);
    ASSERT_EQ(mine().mate_list.size(), 2u);

    // Lock the empty seat, then unlock it; a locked seat takes nobody.
    service().reqLock(3, false);
    player.wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip42")));
    EXPECT_FALSE(service().getTeamNewAppPos().has_value());
    service().reqLock(3, true);
    player.wait(0.5);
    EXPECT_EQ(service().getTeamNewAppPos(), 3);

    // Swap the leader's seat with the mate's.
    service().reqSwitchPos(1, 2);
    player.wait(0.5);
    const auto leaderSeat = std::ranges::find_if(
        mine().mate_list, [](const TeamMateEntry& e) { return e.state == E_TEAM_POS_STATE::LEADER; });
    ASSERT_NE(leaderSeat, mine().mate_list.end());
    EXPECT_EQ(leaderSeat->pos, 2);

    // Both choose their troops, the mate gets ready, and the leader starts: the troops march on the target.
    service().reqSelectTroop(1);
    mate.ask(cmd::TeamSelectTroop, {1});
    player.wait(0.5);
    EXPECT_EQ(service().getFromationTroopId(), 1);
    service().reqBattle(false);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamBattle).size(), 1u);
    EXPECT_FALSE(service().isTeamLocking()) << "a mate who is not ready keeps the hunt from starting";
    mate.ask(cmd::TeamReady, {1, 0});
    ASSERT_EQ(mate.lastCode(), 0);
    player.wait(0.5);
    EXPECT_TRUE(service().checkTeamMateIsReady());
    NotifiedView& heard = openView<NotifiedView>();
    service().reqBattle(false);
    player.wait(0.5);
    EXPECT_EQ(heard.take(cmd::TeamBattle), 1u);
    EXPECT_TRUE(service().isTeamLocking());
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    EXPECT_EQ(server::readSide(server.player("rival3")).troops.at(1).info.state, SLG_TEAM_STATE::Team_Fight);
}

// A seated troop waits at home in `Team_Atk`: coming back to its seat from the hunt is a return, and leaving the seat
// afterwards is none.
TEST_F(TeamJourney, ATroopIsToldHomeWhenTheHuntBringsItBackAndNotWhenItLeavesItsSeat) {
    const int tile = teamMonsterTile();
    ASSERT_NE(tile, 0);
    service().reqTeamOpt(E_TEAM_OPT::CREATE, tile);
    player.wait(0.5);
    Bot mate(server, "rival3");
    takeInWithTroop(mate);
    mate.ask(cmd::TeamReady, {1, 0});
    const auto state = [] { return Game.slgCom->getTeamInfo(1).state; };
    const std::string toldHome = stringCfgCom.contentfmt("slg_team_back", Game.slgCom->getTeamInfo(1).name);
    const auto told = [&] { return std::ranges::count(toasts(), toldHome); };

    // The leader seats its first troop from the picker.
    player.tap("btnTeam").wait(0.3).tap("btnDeploy").wait(0.3);
    auto* picker = Game.uiManager->getLayer<CCSlgTeamSelectUI>();
    ASSERT_TRUE(picker);
    player.tap(picker->getList()->getRow(1)->at("panTeam/btnBattle")).wait(0.5);
    ASSERT_EQ(state(), SLG_TEAM_STATE::Team_Atk);
    player.tap("btnClose").wait(0.3);
    EXPECT_EQ(told(), 0) << "seated, the troop has not left";

    // The hunt marches out, fights and comes home to the seat.
    player.tap("btnBatlle1");
    if (player.sees(tip("mk_team_tip28"))) player.tapText("确定");
    player.wait(2);
    ASSERT_EQ(state(), SLG_TEAM_STATE::Team_Fight);
    bool returning = false;
    for (int second = 0; second < 900 && (!returning || state() != SLG_TEAM_STATE::Team_Atk); ++second) {
        passTime(1);
        returning = returning || state() == SLG_TEAM_STATE::Team_Back;
    }
    ASSERT_TRUE(returning);
    ASSERT_EQ(state(), SLG_TEAM_STATE::Team_Atk);
    player.shot("team-hunt-home");
    EXPECT_EQ(told(), 1);

    // Leaving the team takes the troop out of its seat, where it stood all along.
    player.tap("btnTeam").wait(0.3).tap("pan1/panOpt/btnQuit").wait(0.3);
    player.tapText("确定").wait(0.5);
    ASSERT_FALSE(service().isInTeam());
    ASSERT_EQ(state(), SLG_TEAM_STATE::Idle);
    EXPECT_EQ(told(), 1);
}

/// A listed team counts the troops its members bring, not the members' own power: the leader's figure is the leader's
/// troop, the total adds the mates' troops, and a seat without a troop adds nothing.
TEST_F(TeamJourney, AListedTeamsPowerIsTheSumOfItsMembersTroops) {
    const int64_t team = leadTeam();
    Bot mate(server, "rival3");
    takeIn(mate);
    Bot onlooker(server, "rival4");
    // The mate's first troop takes the mate's own first attendant, so that it has a power of its own.
    arrange([&] {
        server::Player& theirs = mate.player();
        theirs.state<server::LineUps>().troops[1].attendants = {theirs.state<server::Attendants>().owned.begin()->first,
                                                                0, 0, 0, 0};
    });
    const auto listed = [&] {
        const s2c_team_list teams = onlooker.ask(cmd::TeamList, {0});
        const auto found = std::ranges::find(teams.list, team, &TeamListInfo::id);
        return found == teams.list.end() ? TeamListInfo{} : *found;
    };
    const int64_t mine1 = server::troopOf(me(), 1).info.power;
    const int64_t theirs1 = server::troopOf(mate.player(), 1).info.power;
    ASSERT_GT(mine1, 0);
    ASSERT_GT(theirs1, 0);
    ASSERT_NE(mine1, server::powerOf(me())) << "the troop's figure must differ from the player's to tell them apart";

    EXPECT_EQ(listed().ttl_power, 0) << "no troop chosen yet";
    EXPECT_EQ(listed().leader_info.power, 0);
    service().reqSelectTroop(1);
    player.wait(0.5);
    EXPECT_EQ(listed().ttl_power, mine1);
    mate.ask(cmd::TeamSelectTroop, {1});
    ASSERT_EQ(mate.lastCode(), 0);
    player.wait(0.5);
    const TeamListInfo both = listed();
    EXPECT_EQ(both.leader_info.power, mine1);
    EXPECT_EQ(both.ttl_power, mine1 + theirs1);
    // The leader's own list, as pushed on each change, agrees.
    EXPECT_EQ(service().getTeamList().at(team).ttl_power, mine1 + theirs1);
    EXPECT_EQ(service().getTeamList().at(team).leader_info.power, mine1);
}

// A member's troop that grows while it stands in a seat is told again, to the list and the mates: the second player's
// new line-up reaches the leader's card, and the leader's levelled attendant reaches the second player.
TEST_F(TeamJourney, AMembersTroopThatChangesIsToldToTheListAndTheMates) {
    const int64_t team = leadTeam();
    Bot mate(server, "rival3");
    takeIn(mate);
    Bot onlooker(server, "rival4");
    service().reqSelectTroop(1);
    mate.ask(cmd::TeamSelectTroop, {1});
    ASSERT_EQ(mate.lastCode(), 0);
    player.wait(0.5);
    player.tap("btnTeam").wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen("CCTeamView"));
    const auto seatPower = [](const MyTeamInfo& record, int64_t uid) {
        const auto seat = std::ranges::find_if(record.mate_list, [&](const auto& e) { return e.mate_info.id == uid; });
        return seat == record.mate_list.end() ? int64_t(-1) : seat->power;
    };
    const auto lastListed = [&] {
        const auto told = onlooker.pushes(cmd::TeamList);
        for (auto record = told.rbegin(); record != told.rend(); ++record) {
            const auto found = std::ranges::find(record->list, team, &TeamListInfo::id);
            if (found != record->list.end()) return *found;
        }
        return TeamListInfo{};
    };
    const int64_t theirsBefore = server::troopOf(mate.player(), 1).info.power;
    ASSERT_EQ(seatPower(mine(), mate.uid()), theirsBefore);

    // The mate's troop takes a second attendant, one that no other troop of the mate leads.
    const std::vector<int> strongest = server::strongestAttendants(mate.player(), 3);
    ASSERT_EQ(strongest.size(), 3u);
    mate.ask(cmd::DeployQueue, {1, 1, counted(std::vector<int>{strongest[0], strongest[2]}),
                                counted(std::vector<int64_t>{}), counted(std::vector<int64_t>{})});
    ASSERT_EQ(mate.lastCode(), 0);
    player.wait(0.5);
    const int64_t theirs = server::troopOf(mate.player(), 1).info.power;
    const int64_t mine1 = server::troopOf(me(), 1).info.power;
    ASSERT_GT(theirs, theirsBefore);
    EXPECT_EQ(seatPower(mine(), mate.uid()), theirs) << "the leader's record of the team";
    EXPECT_EQ(service().getTeamList().at(team).ttl_power, mine1 + theirs);
    EXPECT_EQ(lastListed().ttl_power, mine1 + theirs) << "everyone online is told the listed team";
    EXPECT_TRUE(player.sees(tip("mk_team_tip30"))) << "the mate's card tells of the new power";
    player.shot("team-view-power-changed");

    // The leader's own troop grows with a level of its first attendant.
    const size_t toldBefore = mate.pushes(cmd::MyTeam).size();
    grant({{E_CURRENCY_ATTR::SEYEN, 10'000'000}});
    Game.attendantCom->attendantReqToUpgrade(me().state<server::LineUps>().troops.at(1).attendants.at(0));
    player.wait(1);
    const int64_t grown = server::troopOf(me(), 1).info.power;
    ASSERT_GT(grown, mine1);
    const auto told = mate.pushes(cmd::MyTeam);
    ASSERT_GT(told.size(), toldBefore) << "the mate is told";
    EXPECT_EQ(seatPower(told.back(), me().uid()), grown);
    EXPECT_EQ(lastListed().leader_info.power, grown);
    EXPECT_EQ(lastListed().ttl_power, grown + theirs);

    // A troop whose state alone changes tells the team nothing new.
    const size_t listedBefore = onlooker.pushes(cmd::TeamList).size();
    arrange([&] { server::pushTroop(me(), 1); });
    EXPECT_EQ(onlooker.pushes(cmd::TeamList).size(), listedBefore);
}

// Each seat's card shows the power of the troop that its mate brings: a second player who chooses its troop over the
// protocol, a stand-in who brings its first troop by itself, and the player's own once chosen.
TEST_F(TeamJourney, EachSeatsCardShowsThePowerOfTheTroopItsMateBrings) {
    leadTeam();
    Bot mate(server, "rival3");
    takeInWithTroop(mate);
    // A stand-in asks for the free seat a few seconds after the team was made, and is agreed to.
    passTime(6);
    ASSERT_EQ(service().getApplyList().size(), 1u);
    const int64_t standIn = service().getApplyList().front().id;
    service().reqAgreeApply(standIn, "");
    passTime(2);
    ASSERT_EQ(mine().mate_list.size(), 3u);
    player.tap("btnTeam").wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen("CCTeamView"));
    for (const int64_t uid : {mate.uid(), standIn}) {
        SCOPED_TRACE(uid);
        const int64_t power = server::troopOf(server.world().player(uid), 1).info.power;
        ASSERT_GT(power, 0);
        EXPECT_EQ(player.textOf(cardOf(uid) + "/labPower"), std::to_string(power));
        EXPECT_TRUE(player.finds(cardOf(uid) + "/btnFormation")) << "its troop can be looked at";
    }
    EXPECT_EQ(player.textOf(cardOf(me().uid()) + "/labPower"), "0") << "no troop chosen yet";
    EXPECT_FALSE(player.finds(cardOf(me().uid()) + "/btnFormation"));
    service().reqSelectTroop(1);
    player.wait(0.5);
    EXPECT_EQ(player.textOf(cardOf(me().uid()) + "/labPower"), std::to_string(server::troopOf(me(), 1).info.power));
    // Once the tip of the choice has gone.
    player.wait(3).shot("team-view-three-troops");
}

// A look at a mate's troop shows its attendants as the mate has raised them, as the fight before it is played.
TEST_F(TeamJourney, AMatesTroopIsLookedAtWithItsAttendantsLevelsStarsAndBreakthroughs) {
    leadTeam();
    Bot mate(server, "rival3");
    takeInWithTroop(mate);
    player.wait(0.5);
    player.tap("btnTeam").wait(0.3);
    const std::string card = cardOf(mate.uid());
    ASSERT_FALSE(card.empty());
    player.tap(card + "/btnFormation").wait(1);
    const std::optional<LookTroopInfo> looked = service().getCurLookTroopInfo();
    ASSERT_TRUE(looked);
    const server::LineUp& troop = mate.player().state<server::LineUps>().troops.at(1);
    ASSERT_EQ(looked->att_queue.size(),
              size_t(std::ranges::count_if(troop.attendants, [](int tid) { return tid != 0; })));
    for (const rec_opponent_att& attendant : looked->att_queue) {
        SCOPED_TRACE(attendant.att_id);
        const server::Attendant& held = server::attendantOf(mate.player(), attendant.att_id);
        EXPECT_EQ(attendant.lv, held.level);
        EXPECT_EQ(attendant.star, held.star);
        EXPECT_EQ(attendant.breach, held.breach);
    }
    EXPECT_EQ(looked->nick, server::nameOf(mate.player()));
    // The mate's upper hand and dungeon progress, which decide who strikes first and whether the halo row shows.
    // The upper hand is the one the mate's troop strikes with: the role's own, which its rank brings, with its
    // talismans'.
    const server::FightSide side =
        server::playerSide(mate.player(), troop.attendants, server::troopTalismans(mate.player(), 1));
    EXPECT_GT(looked->uphand, 0);
    EXPECT_EQ(looked->uphand, side.upperHand);
    EXPECT_EQ(looked->beat_dup, server::beatenSection(mate.player()));
    // Each card carries its attendant's level, as the mate's own troop cards do.
    for (size_t i = 0; i < looked->att_queue.size(); ++i) {
        EXPECT_EQ(player.textOf(formatText("panDetail/panItem_%s/panShow/bar/labLevel", i + 1)),
                  stringCfgCom.contentfmt("common_lv3", looked->att_queue[i].lv));
    }
    player.shot("team-view-mates-troop");
}

TEST_F(TeamJourney, ApplicationsAreCheckedInOrderBeforeAnythingIsSent) {
    // Teams led by second players: one full, one locked, one plain.
    Bot first(server, "rival1"), second(server, "rival2"), third(server, "rival3");
    first.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
    second.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 2});
    service().reqTeamList();
    player.wait(0.5);
    ASSERT_EQ(service().getTeamList().size(), 2u);
    const int64_t firstTeam = first.ask(cmd::MyTeam, {0}).id;

    const size_t sent = server.received(cmd::TeamOpt).size();
    service().reqTeamOpt(E_TEAM_OPT::APPLY, 999999);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip32")));
    service().reqTeamOpt(E_TEAM_OPT::APPLY, firstTeam);
    player.wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_apply2")));
    EXPECT_EQ(service().getTeamList().at(firstTeam).is_apply, 1);
    service().reqTeamOpt(E_TEAM_OPT::APPLY, firstTeam);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip34")));
    EXPECT_EQ(server.received(cmd::TeamOpt).size(), sent + 1) << "only the one application passed its checks";

    // An answer to an invitation may apply again, and the server refuses the repeat.
    service().reqTeamOpt(E_TEAM_OPT::APPLY, firstTeam, kJoinFromInvitation);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamOpt).size(), sent + 2);
    EXPECT_EQ(service().getTeamList().at(firstTeam).is_apply, 1) << "a refusal leaves the mark as it was";

    // From chat links, a second application within 20 s is throttled.
    third.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 3});
    service().reqTeamList();
    player.wait(0.5);
    const int64_t thirdTeam = third.ask(cmd::MyTeam, {0}).id;
    service().reqTeamOpt(E_TEAM_OPT::APPLY, thirdTeam, kJoinFromChat);
    player.wait(0.5);
    const int64_t secondTeam = second.ask(cmd::MyTeam, {0}).id;
    service().reqTeamOpt(E_TEAM_OPT::APPLY, secondTeam, kJoinFromChat);
    EXPECT_TRUE(
        std::ranges::any_of(toasts(), [](const std::string& t) { return t.find("秒后再试") != std::string::npos; }));
    EXPECT_EQ(service().getApplyedTeamNum(), 2);

    // The making view lists the three teams in id order, with the applied ones offering to withdraw.
    player.tap("btnTeam").shot("team-make-list");
    for (const char* leader : {"rival1", "rival2", "rival3"})
        EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("mk_team_name", server::nameOf(server.player(leader)))));
    EXPECT_TRUE(player.sees(tip("mk_team_apply1")));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("mk_team_tip61", 2)));
}

TEST_F(TeamJourney, ALeaderWhoLeavesHandsTheLeadToTheLowestSeatFirst) {
    leadTeam();
    Bot mate(server, "rival3");
    takeIn(mate);
    ASSERT_EQ(mine().mate_list.size(), 2u);

    service().reqQuitTeam();
    player.wait(0.5);
    ASSERT_EQ(server.received(cmd::TeamTransfer).size(), 1u);
    EXPECT_EQ(server.received(cmd::TeamQuit).size(), 1u) << "the quit follows the hand-over's reply";
    EXPECT_FALSE(service().isInTeam());
    const MyTeamInfo theirs = mate.ask(cmd::MyTeam, {0});
    EXPECT_EQ(theirs.leader_id, uidOf("rival3"));
    EXPECT_EQ(theirs.mate_list.size(), 1u);
}

TEST_F(TeamJourney, PushesShapeTheStoreAndLogoutForgetsIt) {
    // A listed element with wire m_num 0 deletes; otherwise the members are counted.
    s2c_team_list record{.list = {{.id = 7, .m_num = 1, .member_list = {1, 2, 3}}, {.id = 8, .m_num = 2}}};
    arrange([&] { me().push(cmd::TeamList, record); });
    EXPECT_EQ(service().getTeamList().at(7).m_num, 3);
    arrange([&] { me().push(cmd::TeamList, {.list = {{.id = 7, .m_num = 0, .member_list = {1}}}}); });
    EXPECT_FALSE(service().getTeamList().contains(7));
    EXPECT_TRUE(service().getTeamList().contains(8));

    // Entries at seats 1 and 3: the free seat is 2; the leader and locked seats need not be ready.
    const int64_t self = me().uid();
    MyTeamInfo team{.id = 8,
                    .mate_list = {{.pos = 1, .state = E_TEAM_POS_STATE::LEADER, .mate_info = {.id = self}},
                                  {.pos = 3, .state = E_TEAM_POS_STATE::LOCKED}},
                    .leader_id = self};
    arrange([&] { me().push(cmd::MyTeam, team); });
    EXPECT_THAT(toasts(), Not(Contains(tip("mk_team_tip53")))) << "the first record since login joins quietly";
    EXPECT_EQ(service().getTeamNewAppPos(), 2);
    EXPECT_TRUE(service().checkTeamMateIsReady());
    EXPECT_TRUE(service().isAutoCost()) << "a leader always pays";

    // An application push raises the bubble; a record with id 0 empties the applications.
    arrange([&] { me().push(cmd::TeamApplications, {.apply_list = {{.id = 55, .nick = "甲"}}}); });
    EXPECT_EQ(service().getApplyList().size(), 1u);
    arrange([&] { me().push(cmd::MyTeam, MyTeamInfo{}); });
    EXPECT_TRUE(service().getApplyList().empty());

    arrange([&] { me().push(cmd::MyTeam, team); });
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip53"))) << "a later join is told";
    relogin();
    EXPECT_FALSE(service().getTeamList().contains(8)) << "logout leaves nothing of the team behind";
    EXPECT_FALSE(service().isInTeam());
}

TEST_F(TeamJourney, AnInvitationAsksAndATickedBoxSilencesThatTeamForTheDay) {
    Bot leader(server, "rival3");
    leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
    const int64_t team = leader.ask(cmd::MyTeam, {0}).id;
    leader.ask(cmd::TeamInvite, {counted(std::vector{me().uid()})});
    ASSERT_EQ(leader.lastCode(), 0);
    player.wait(0.5).shot("team-invitation");
    ASSERT_TRUE(player.sees(stringCfgCom.contentfmt("mk_team_tip13", server::nameOf(server.player("rival3")))));
    player.tap("panNoTips/cb").tapText("取消").wait(0.3);
    leader.ask(cmd::TeamInvite, {counted(std::vector{me().uid()})});
    player.wait(0.5);
    EXPECT_FALSE(player.sees(stringCfgCom.contentfmt("mk_team_tip13", server::nameOf(server.player("rival3")))));
    EXPECT_FALSE(service().isInTeam());

    // Another team's invitation still asks, and its confirm applies as an answer.
    Bot other(server, "rival5");
    other.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 2});
    const int64_t second = other.ask(cmd::MyTeam, {0}).id;
    other.ask(cmd::TeamInvite, {counted(std::vector{me().uid()})});
    player.wait(0.5).tapText("确定").wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_apply2")));
    EXPECT_EQ(service().getTeamList().at(second).is_apply, 1);
    EXPECT_EQ(service().getTeamList().at(team).is_apply, 0);
}

TEST_F(TeamJourney, InvitingSeveralFriendsWaitsTenSecondsButOneNever) {
    leadTeam();
    const std::vector<int64_t> friends = {uidOf("rival3"), uidOf("rival5")};
    service().reqInvite(friends);
    player.wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip14")));
    service().reqInvite(friends);
    EXPECT_TRUE(std::ranges::any_of(
        toasts(), [](const std::string& t) { return t.find("秒后再一键邀请") != std::string::npos; }));
    EXPECT_EQ(server.received(cmd::TeamInvite).size(), 1u);
    service().reqInvite({uidOf("rival3")});
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamInvite).size(), 2u);
    passTime(10);
    service().reqInvite(friends);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamInvite).size(), 3u);
}

}  // namespace

namespace {

// On a taller screen the seat cards reach down to the cost, which keeps its distance from the buttons.
TEST_F(TeamJourney, TheSeatCardsReachDownToTheCostOnATallPhone) {
    service().reqTeamOpt(E_TEAM_OPT::CREATE, teamMonsterTile());
    player.wait(0.5);
    struct Gaps {
        double cardToCost, costToButtons;
    };
    const auto gaps = [&](Size frame) {
        director().setFrameSize(frame);
        player.tap("btnTeam").wait(0.3);
        const Rect card = player.node("pan1/panPlayer").getGlobalFixedBoundingBox();
        const Rect cost = player.node("panCost").getGlobalFixedBoundingBox();
        const Rect buttons = player.node("panBotBtnList").getGlobalFixedBoundingBox();
        const Rect figure = player.node("pan1/panSpine").getGlobalFixedBoundingBox();
        EXPECT_TRUE(card.contains(figure.center())) << frame.height << ": the figure stands on its card";
        Game.uiManager->closeAllView();
        player.wait(0.5);
        return Gaps{card.y - cost.top(), cost.y - buttons.top()};
    };
    const Gaps onThePhone = gaps({640, 1136}), onATallPhone = gaps({540, 1170});
    EXPECT_NEAR(onATallPhone.cardToCost, onThePhone.cardToCost, 1);
    EXPECT_NEAR(onATallPhone.costToButtons, onThePhone.costToButtons, 1);
}

TEST_F(TeamJourney, TheTeamViewAgreesLocksSwapsByDragAndStartsWithTwoOnTheTarget) {
    const int tile = teamMonsterTile();
    ASSERT_NE(tile, 0);
    service().reqTeamOpt(E_TEAM_OPT::CREATE, tile);
    player.wait(0.5);
    player.tap("btnTeam").wait(0.3).shot("team-view-alone");
    ASSERT_TRUE(Game.uiManager->isOpen("CCTeamView"));
    EXPECT_TRUE(player.sees(service().getTeamTargetName()));

    // An applicant raises the bubble on the first free seat; its invitation button leads to the applications.
    Bot mate(server, "rival3");
    mate.ask(cmd::TeamOpt, {E_TEAM_OPT::APPLY, mine().id});
    player.wait(0.5);
    EXPECT_TRUE(player.sees(tip("mk_team_tip9")));
    player.shot("team-view-apply-bubble");
    {
        // The lasting bubble wraps its text within the seat and leaves the seat's lock option free to tap.
        const Rect bubble = player.node<Node>("pan2/panDialog").getGlobalFixedBoundingBox();
        EXPECT_GT(player.node<Text>("pan2/panDialog/content").getLineCount(), 1);
        EXPECT_LT(bubble.width, player.node<Node>("pan2/panPlayer").getGlobalFixedBoundingBox().width);
        EXPECT_FALSE(bubble.intersects(player.node<Node>("pan2/panOpt/btnLock").getGlobalFixedBoundingBox()));
    }
    player.tap("pan2/btnInvite").tapText("同意").wait(0.5).tap("CCTeamInvite/btnClose");
    ASSERT_EQ(mine().mate_list.size(), 2u);
    EXPECT_TRUE(player.sees(server::nameOf(server.player("rival3"))));

    // Inviting all asks the online mutual friends who are in no team: the mate is left out now, and a friend who is
    // not connected too.
    Bot online(server, "rival5");
    player.tap("pan3/btnInvite").wait(0.3).shot("team-invite-friends").tapText(tip("mk_team_app1")).wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip14")));
    EXPECT_TRUE(player.sees(tip("mk_team_mating")));
    EXPECT_EQ(server.received(cmd::TeamInvite).size(), 1u);
    player.tap("CCTeamInvite/btnClose");

    // The leader locks the empty seat from its options.
    player.tap("pan3/panOpt/btnLock").wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip42")));
    EXPECT_FALSE(service().getTeamNewAppPos().has_value());

    // Dragging the mate's card onto the leader's seat swaps them.
    player.drag("pan2/panPlayer", player.centerOf("pan1/panPlayer") - player.centerOf("pan2/panPlayer")).wait(0.5);
    EXPECT_EQ(server.received(cmd::TeamSwitchPos).size(), 1u);
    const auto self =
        std::ranges::find_if(mine().mate_list, [&](const TeamMateEntry& e) { return e.mate_info.id == me().uid(); });
    ASSERT_NE(self, mine().mate_list.end());
    EXPECT_EQ(self->pos, 2);
    player.shot("team-view-swapped");

    // Both bring troops, the mate gets ready, and the start asks first with only two.
    service().reqSelectTroop(1);
    mate.ask(cmd::TeamSelectTroop, {1});
    mate.ask(cmd::TeamReady, {1, 0});
    player.wait(0.5);
    player.tap("btnBatlle1");
    ASSERT_TRUE(player.sees(tip("mk_team_tip28")));
    player.tapText("确定").wait(2);
    EXPECT_FALSE(Game.uiManager->isOpen("CCTeamView")) << "the view gives way to the map on the target";
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    player.shot("team-hunt-map");

    // Reopened once the troops have arrived, the view shows the fight under way in place of its buttons.
    passTime(mine().tar_time + 2);
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    player.tap("btnTeam").wait(0.3).shot("team-view-fighting");
    EXPECT_TRUE(player.sees(tip("slg_team_desc_8")));
    EXPECT_FALSE(player.finds("panBotBtnList")) << "the buttons give way to the status";
    EXPECT_TRUE(player.node<Node>("panStatusSpine").getChildren().front()->isVisible()) << "it plays the attack";
    player.tap("btnRefresh");
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip8"))) << "a locked team refuses changes";
    // The toast stands aside from the seats' labels, also as it rises away.
    player.wait(0.3);
    for (int frames = 0; !player.matches("tip").empty(); ++frames) {
        ASSERT_LT(frames, 200);
        const Rect toast = player.node("tip/cell").getGlobalFixedBoundingBox();
        for (const char* seat : {"pan1/labPos", "pan2/labPos", "pan3/labPos"})
            EXPECT_FALSE(toast.intersects(player.node(seat).getGlobalFixedBoundingBox()))
                << seat << ", frame " << frames;
        step();
    }

    // A line in the team's chat shows over its speaker's card; one longer than the chat's input takes goes nowhere.
    mate.ask(cmd::TeamChatSend, {"凶兽就在前面"});
    player.wait(0.5);
    EXPECT_TRUE(player.sees("凶兽就在前面"));
    const std::string tooLong(ChatText::kLongestText + 1, 'a');
    mate.ask(cmd::TeamChatSend, {tooLong});
    EXPECT_NE(mate.lastCode(), 0);
    EXPECT_EQ(mate.ask(cmd::TeamChat, {0}).info.back().content, "凶兽就在前面");

    // The fight over, the troops come home: the status says so, over the return's animation.
    for (int step = 0; step < 10 && Game.slgCom->getTeamInfo(1).state == SLG_TEAM_STATE::Team_Fight; ++step)
        passTime(0.5);
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Back);
    player.wait(0.3).shot("team-view-returning");
    EXPECT_TRUE(player.sees(tip("slg_team_desc_9")));
    EXPECT_TRUE(player.node<Node>("panStatusSpine").getChildren().front()->isVisible()) << "it plays the return";

    // The troops screen's status page, which the troop's icon on the map opens, gives the group's march a card.
    Game.slgCom->openSlgTeamMainView(2);
    player.wait(0.1).shot("team-status-group-return");
    EXPECT_TRUE(player.sees(tip("slg_team_desc_9")));
}

}  // namespace

namespace {

TEST_F(TeamJourney, TheBoxHidesFullTeamsForGoodAndTheCaptionOnlyForNow) {
    s2c_team_list teams{
        .list = {
            {.id = 41, .leader_info = {.id = 9001, .nick = "满员队长"}, .m_num = 3, .member_list = {9001, 9002, 9003}},
            {.id = 42, .leader_info = {.id = 9004, .nick = "空位队长"}, .m_num = 1, .member_list = {9004}}}};
    arrange([&] { me().push(cmd::TeamList, teams); });
    const std::string full = stringCfgCom.contentfmt("mk_team_name", "满员队长");
    service().openMakeTeamView();
    player.wait(0.3);
    EXPECT_TRUE(player.sees(full));

    player.tap("panOpt/cb");
    EXPECT_FALSE(player.sees(full));
    player.tap("CCMakeTeamView/btnClose");
    service().openMakeTeamView();
    player.wait(0.3);
    EXPECT_FALSE(player.sees(full)) << "the box's choice is kept";

    player.tap("labTxt");
    EXPECT_TRUE(player.sees(full));
    player.tap("CCMakeTeamView/btnClose");
    service().openMakeTeamView();
    player.wait(0.3);
    EXPECT_FALSE(player.sees(full)) << "the caption's toggle is forgotten";
}

TEST_F(TeamJourney, TheBubbleFollowsTheLeadersReadyMatesAndTheMembersLock) {
    const int64_t self = me().uid();
    const auto mate = [](int pos, int64_t uid, int ready) {
        return TeamMateEntry{
            .pos = pos, .state = E_TEAM_POS_STATE::MEMBER, .is_ready = ready, .mate_info = {.id = uid}};
    };
    const TeamMateEntry leader{.pos = 1, .state = E_TEAM_POS_STATE::LEADER, .mate_info = {.id = self}};
    struct Case {
        std::vector<TeamMateEntry> mates;
        int64_t leaderId;
        E_TEAM_STATE state;
        std::pair<bool, std::string> expected;
    };
    const std::vector<Case> cases = {
        {{leader, mate(2, 7, 1), mate(3, 8, 1)}, self, E_TEAM_STATE::MAKING, {true, "mk_team_tip57"}},
        {{leader, mate(2, 7, 1)}, self, E_TEAM_STATE::MAKING, {false, ""}},
        {{mate(1, self, 0), mate(2, 7, 0)}, 7, E_TEAM_STATE::LOCKING, {true, "mk_team_tip33"}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> members;
        for (const TeamMateEntry& entry : c.mates) members.push_back(entry.mate_info.id);
        arrange([&] {
            me().push(cmd::TeamList, {.list = {{.id = 5, .team_state = c.state, .m_num = 1, .member_list = members}}});
            me().push(cmd::MyTeam, MyTeamInfo{.id = 5, .mate_list = c.mates, .leader_id = c.leaderId});
        });
        EXPECT_EQ(service().isShowNewApplyBubble(E_TEAM_TYPE::SLG_TEAM, true), c.expected) << c.mates.size();
    }
}

}  // namespace

namespace {

TEST_F(TeamJourney, AMemberAskedAboutTheLeadersTargetGetsReadyOnce) {
    Bot leader(server, "rival3");
    leader.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 3});
    const int64_t team = leader.ask(cmd::MyTeam, {0}).id;
    service().reqTeamList();
    player.wait(0.5);
    service().reqTeamOpt(E_TEAM_OPT::APPLY, team);
    player.wait(0.5);
    leader.ask(cmd::TeamAgree, {me().uid()});
    player.wait(0.5);
    ASSERT_TRUE(service().isInTeam());
    EXPECT_FALSE(service().isTeamLeader());
    service().reqSelectTroop(1);
    player.wait(0.5);
    EXPECT_FALSE(service().checkTeamBtnRed()) << "no target yet, so nothing to do";

    const int tile = teamMonsterTile();
    const int monster = findInBuckets(server::readObjects(server.world()).monsters, tile)->npc_id;
    leader.ask(cmd::TeamChangeTarget, {monster, tile});
    ASSERT_EQ(leader.lastCode(), 0);
    player.wait(0.5).shot("team-target-dialog");
    EXPECT_TRUE(service().checkTeamBtnRed()) << "a member who is not ready is called";
    const WorldMonsterRow& row = WorldMonsterConfig.get(monster);
    ASSERT_TRUE(player.sees(stringCfgCom.contentfmt("mk_team_tip15", server::nameOf(server.player("rival3")), row.name,
                                                    row.lv, TimeEx::getChTime(mine().tar_time, true))));
    player.tapText("确定").wait(1);
    ASSERT_EQ(server.received(cmd::TeamReady).size(), 1u);
    EXPECT_TRUE(service().isTeamMateReady());
    EXPECT_FALSE(service().checkTeamBtnRed());
    const MyTeamInfo theirs = leader.pushes(cmd::MyTeam).back();
    EXPECT_TRUE(std::ranges::any_of(
        theirs.mate_list, [&](const TeamMateEntry& e) { return e.mate_info.id == me().uid() && e.is_ready == 1; }));

    // Ready again is nothing to send.
    service().reqReady(1);
    player.wait(0.3);
    EXPECT_EQ(server.received(cmd::TeamReady).size(), 1u);

    // In the team view a ready member keeps the cost choice, and un-readies with the button.
    player.tap("btnTeam").wait(0.3).shot("team-view-member");
    player.tap("cbCost").wait(0.2);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip51")));
    EXPECT_TRUE(player.node<CheckBox>("cbCost").isSelected());
    player.tap("btnCancel").wait(0.5);
    EXPECT_FALSE(service().isTeamMateReady());

    // A refused ready keeps the gate shut until the button is pressed again.
    refuse(cmd::TeamReady);
    player.wait(1).tap("btnBatlle2").wait(0.5);
    EXPECT_FALSE(service().isTeamMateReady());
    const size_t asked = server.received(cmd::TeamReady).size();
    service().reqReady(1, true);
    EXPECT_EQ(server.received(cmd::TeamReady).size(), asked) << "the automatic ready waits for the button";
    player.wait(1).tap("btnBatlle2").wait(0.5);
    EXPECT_TRUE(service().isTeamMateReady());
    player.wait(1).tap("btnCancel").wait(0.5);

    // Not ready, a member may stop paying, once the dialog is confirmed.
    player.wait(1).tap("cbCost").wait(0.2);
    EXPECT_TRUE(player.node<CheckBox>("cbCost").isSelected()) << "still ticked until confirmed";
    ASSERT_TRUE(player.sees(tip("mk_team_tip48")));
    player.tapText("确定").wait(0.2);
    EXPECT_FALSE(service().isAutoCost());
    EXPECT_FALSE(player.node<CheckBox>("cbCost").isSelected());
}

TEST_F(TeamJourney, AMateWhoLogsOutShowsOffline) {
    leadTeam();
    {
        Bot mate(server, "rival2");
        takeIn(mate);
    }
    player.wait(0.5);
    ASSERT_FALSE(server.player("rival2").isOnline());
    EXPECT_EQ(server::presenceOf(server.player("rival2")), E_ONLINE_STATE::NOT_ONLINE) << "seen a moment ago";
    player.tap("btnTeam").wait(0.3).shot("team-view-offline");
    const auto gone = std::ranges::find_if(mine().mate_list,
                                           [&](const TeamMateEntry& e) { return e.mate_info.id == uidOf("rival2"); });
    ASSERT_NE(gone, mine().mate_list.end());
    EXPECT_EQ(gone->is_online, 0);
    EXPECT_TRUE(player.sees(tip("mk_team_tip29")));
}

// A line of the team's chat comes as a push to the open view and shows over its speaker's card; the plain bubble
// that follows on the same card, when the speaker logs out, still has its label to show.
TEST_F(TeamJourney, AChatLineOverAMatesCardLeavesTheBubbleForThePlainTipAfterIt) {
    leadTeam();
    player.tap("btnTeam").wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen("CCTeamView"));
    {
        Bot mate(server, "rival2");
        takeIn(mate);
        mate.ask(cmd::TeamChatSend, {"凶兽就在前面"});
        player.wait(0.5);
        EXPECT_TRUE(player.sees("凶兽就在前面"));
        player.shot("team-view-chat-bubble");
        // The line stands inside its bubble, a row high.
        const Rect bubble = player.node<Node>("panDialog/imgBk").getGlobalFixedBoundingBox();
        const Rect line = player.node<Node>("panDialog/panChatLine").getGlobalFixedBoundingBox();
        EXPECT_GT(line.height, 0);
        EXPECT_TRUE(bubble.contains(line.origin()) && bubble.contains({line.right(), line.top()}))
            << "the line stands out of its bubble";
    }
    player.wait(0.5);
    ASSERT_FALSE(server.player("rival2").isOnline());
    EXPECT_TRUE(player.sees(tip("mk_team_tip29"))) << "the offline tip in the bubble that held the chat line";
    player.shot("team-view-offline-after-chat");
}

TEST_F(TeamJourney, ALeaderCannotStopPaying) {
    leadTeam();
    player.tap("btnTeam").wait(0.3).tap("cbCost").wait(0.2);
    EXPECT_THAT(toasts(), Contains(tip("mk_team_tip55")));
    EXPECT_TRUE(player.node<CheckBox>("cbCost").isSelected());
    EXPECT_TRUE(service().isAutoCost());
}

TEST_F(TeamJourney, TheRulesSayThatTheDropsGoToTheMembersWhoPayTheToken) {
    leadTeam();
    player.tap("btnTeam").wait(0.3).tap("btnTips").wait(0.3).shot("team-rules");
    EXPECT_TRUE(player.sees("每次讨伐消耗狩猎令一枚"));
    EXPECT_TRUE(player.sees("消耗了狩猎令的队员获得凶兽掉落"));
}

}  // namespace

namespace {

TEST_F(TeamJourney, TheLeaderChangesTheLevelFromTheOwnRowAndKicksFromTheCard) {
    leadTeam(5);
    Bot mate(server, "rival3");
    takeIn(mate);
    player.tap("btnTeam").wait(0.3).tap("btnTeam").wait(0.3).shot("team-make-own");
    ASSERT_TRUE(Game.uiManager->isOpen("CCMakeTeamView"));
    player.tap("btnEdit").wait(0.3);
    auto& editor = *service().getView<CCTeamTargetEditView>();
    EXPECT_EQ(editor.getPage(), 4) << "the editor starts on the team's level";
    EXPECT_TRUE(player.sees(tip("mk_team_tip62")));
    EXPECT_TRUE(player.sees("2/3"));
    player.tap("btnNext").tap("btnOk").wait(0.5);
    EXPECT_THAT(toasts(), Contains(tip("common_modify_succ")));
    EXPECT_EQ(service().getMyTeamListInfo()->target_lv, 6);
    EXPECT_FALSE(Game.uiManager->isOpen("CCTeamTargetEditView"));
    player.tap("CCMakeTeamView/btnClose");

    // Kicking asks first; the mate is told and the seat is empty again.
    player.tap("pan2/btnKick");
    ASSERT_TRUE(player.sees(tip("mk_team_tip44")));
    player.tapText("确定").wait(0.5);
    EXPECT_EQ(mine().mate_list.size(), 1u);
    ASSERT_FALSE(mate.pushes(cmd::TeamMateEvent).empty());
    EXPECT_EQ(mate.pushes(cmd::TeamMateEvent).back().type, E_TEAM_MATE_EVENT::KICK);
    EXPECT_TRUE(player.finds("pan2/btnInvite"));
}

}  // namespace

namespace {

/// As many teams as may stand leave no room for another, whose maker is told so; teams that everyone in them has long
/// left are dismissed, and their room is there again.
TEST_F(TeamJourney, ANewTeamBeyondTheMostThatMayStandIsRefusedUntilForgottenOnesAreDismissed) {
    std::vector<std::unique_ptr<Bot>> makers;
    for (int number = 0; number < kMostTeams; ++number) {
        Bot& maker = *makers.emplace_back(std::make_unique<Bot>(server, formatText("maker%d", number)));
        raiseToOpen(maker.player(), {E_SYSTEM_TYPE::MK_TEAM});
        maker.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
        ASSERT_EQ(maker.lastCode(), 0) << number;
    }
    Bot late(server, "late");
    raiseToOpen(late.player(), {E_SYSTEM_TYPE::MK_TEAM});
    late.ask(cmd::TeamOpt, {E_TEAM_OPT::CREATE_WITH_LV, 1});
    EXPECT_EQ(late.lastCode(), kTooManyTeams);

    player.tap("btnTeam").tap("btnCreateTeam").tap("btnOk").wait(0.5).shot("team-too-many");
    EXPECT_THAT(toasts(), Contains(MsgConfig.at(kTooManyTeams).text));
    EXPECT_FALSE(service().isInTeam());
    EXPECT_EQ(service().getTeamList().size(), size_t(kMostTeams));

    // The first maker stays; the others leave, and a day later their teams are gone.
    makers.resize(1);
    server.settle();
    passTime(server::World::kSecondsPerDay - 10);
    EXPECT_EQ(service().getTeamList().size(), size_t(kMostTeams)) << "not before a day";
    passTime(10);
    EXPECT_EQ(service().getTeamList().size(), 1u);
    EXPECT_EQ(makers.front()->ask(cmd::TeamList, {0}).list.size(), 1u);

    player.tap("btnOk").wait(0.5);
    EXPECT_TRUE(service().isInTeam());
}

}  // namespace
