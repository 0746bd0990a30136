// The guild's requests against the local server, with other members acting as second players over the protocol:
// joining by invitation and by application, the leader's answers reaching both ends, quitting and being expelled, and
// the rules the server holds jobs, conditions and the member cap to.
#include "config/LeagueConfig.h"
#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/SlgType.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

using Job = E_LEAGUE_JOB;
using testing::Contains;
using testing::Not;

constexpr const char* kSeededGuild = "青云门";

// Plays one client against a local server. The fixture's player goes through the client's own
// service and store, while the other members are Bots that send raw protocol requests. Most steps
// are a request, then player.wait() so that replies and pushes arrive, then a look at the store;
// checking before the wait would read the old state.
class LeagueService : public Journey {
protected:
    LeagueCom& service() { return *Game.leagueCom; }
    LeagueDB& store() { return *Game.leagueDB; }
    // The id is looked up by name in the server's world at each call, so no test depends on a
    // fixed guild id. It also works as an expected value for what the client has stored.
    int64_t seeded() { return server::leagueNamed(server.world(), kSeededGuild); }
    int64_t uidOf(const std::string& account) { return server.player(account).uid(); }

    /// Answers the seeded guild's invitation, and has the guild's record.
    void joinBySeededInvitation() {
        // The invitations come with the player's own guild data, so this request has to be
        // answered before the loop runs. With an empty list the loop accepts nothing and the
        // player stays outside the guild.
        service().reqPlayerLeagueData();
        player.wait(0.5);
        for (const LeagueListEntry& invitation : store().getLeagueInviteList()) {
            // The answer names the invitation's own id, not the guild's. Invitations from other
            // guilds are passed over here and end when the player joins.
            if (invitation.league_id == seeded()) service().reqToApprove(invitation.id, LeagueRule::kAccept);
        }
        player.wait(1);
        // The guild's record is asked for only after the acceptance has had time to take effect,
        // because the tests read member counts and the announcement from it.
        service().reqLeagueData();
        player.wait(0.5);
    }
    /// After a quit: the leader invites the player back, and the player accepts.
    void joinBySeededInvitationAgain() {
        Bot leader(server, "rival1");
        // The first invitation was used up by the earlier joining, so the helper needs a new one
        // in the list. The wait after it lets the server take it in before the player looks.
        leader.ask(cmd::LeagueInvite, {counted(std::vector{me().uid()})});
        player.wait(0.5);
        joinBySeededInvitation();
    }
    // Takes the store as a parameter because it serves both the player's own store and one that a
    // test fills from a bot's replies.
    std::vector<std::string> memberNames(const LeagueDB& db) {
        std::vector<std::string> names;
        for (const LeagueMemberData& member : db.getLeagueMemberList()) names.push_back(member.name);
        return names;
    }
};

TEST_F(LeagueService, AnInvitationJoinsTheGuildAndAsksForGiftsAndThemeDaysOnce) {
    service().reqPlayerLeagueData();
    player.wait(0.5);
    // The account starts outside any guild with two invitations waiting, and the store then gives
    // the common "none" text for a guild name.
    EXPECT_EQ(store().getLeagueInviteList().size(), 2u);
    EXPECT_EQ(store().getLeagueName(), stringCfgCom.content("common_none"));

    joinBySeededInvitation();
    EXPECT_EQ(Game.playerDB->getLeagueID(), seeded());
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_9")));
    // Joining sets off several requests and pushes, and the helper asks for the guild's data as
    // well. The exact count of one shows that none of these repeats the gift or theme day request.
    EXPECT_EQ(server.received(cmd::LeagueGiftInfo).size(), 1u);
    EXPECT_EQ(server.received(cmd::LeagueThemeData).size(), 1u);
    EXPECT_TRUE(store().getLeagueInviteList().empty()) << "joining ends the other invitations";
    // Five seeded members and the player make six. Other tests rely on the same figure.
    EXPECT_EQ(store().getLeagueData().member_num, 6);
    EXPECT_EQ(store().getMyData().my_job_id, int(Job::FOLLOWER));
    EXPECT_EQ(store().getLeagueName(), kSeededGuild);
    EXPECT_EQ(store().getCurLeagueLv(), 3);

    const std::vector<LeagueMemberData> members = store().getSortMemberList();
    ASSERT_FALSE(members.empty());
    EXPECT_TRUE(members.front().isOnline());
    EXPECT_FALSE(members.back().isOnline()) << "the seeded guild has members away";
    std::set<int> jobs;
    for (const LeagueMemberData& member : members) jobs.insert(member.job_id);
    // The set folds equal jobs together, so this checks that jobs 1, 2 and 3 all occur and no
    // others, not how many members hold each.
    EXPECT_EQ(jobs, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(store().getLeagueData().apply_list.size() == 1u);

    service().reqToRecord();
    player.wait(0.5);
    for (int kind = 0; kind < 3; ++kind) EXPECT_FALSE(store().getLeagueRecordByType(kind).empty()) << kind;
    EXPECT_EQ(store().getNewRecord()->id, 2) << "the player's own joining is the newest line";
}

TEST_F(LeagueService, AnApplicationAcceptedByTheLeaderReachesBothEnds) {
    service().reqToCreateLeague("云路客栈");
    player.wait(1);
    const int64_t guild = Game.playerDB->getLeagueID();
    // Zero stands for no guild. The test stops here because the applicant's request below needs a
    // real id.
    ASSERT_NE(guild, 0);
    service().reqPlayerLeagueData();
    service().reqLeagueData();
    player.wait(0.5);
    EXPECT_TRUE(store().isLeader());
    EXPECT_EQ(store().getLeagueData().member_num, 1);

    // The bot has no client store of its own. What it learns is read from the structures that
    // ask() returns and from its list of pushes.
    Bot applicant(server, "rival8");
    const s2c_league_join applied = applicant.ask(cmd::LeagueJoin, {guild});
    ASSERT_EQ(applicant.lastCode(), 0);
    player.wait(0.5);
    ASSERT_EQ(store().getSortApplyList().size(), 1u) << "the leader hears of the application without asking";
    // Both ends must hold the same application id, since the leader's approval below names the
    // application by it and not by the applicant.
    EXPECT_EQ(store().getSortApplyList().front().id, applied.apply_id);

    service().approveJoinLeague({applied.apply_id}, LeagueRule::kAccept);
    player.wait(1);
    EXPECT_TRUE(store().getSortApplyList().empty());
    EXPECT_EQ(store().getLeagueData().member_num, 2);
    EXPECT_THAT(memberNames(store()), Contains(server::nameOf(server.player("rival8"))));

    // The applicant hears that its guild changed, and its own store follows the same parts.
    ASSERT_FALSE(applicant.pushes(cmd::LeagueMineChanged).empty());
    // A push can name several changed parts, so the check looks for the guild id part among them
    // and does not compare the whole list.
    EXPECT_THAT(applicant.pushes(cmd::LeagueMineChanged).back().id, Contains(int(E_LEAGUE_UPDATE_ID::LEAGUE_ID)));
    EXPECT_EQ(applicant.ask(cmd::LeagueMyData, {0}).id, guild);
    // A second, local store stands for the applicant's client. It is fed by hand through
    // onProtocol(), apart from Game.leagueDB, which goes on holding the leader's view.
    LeagueDB theirs;
    s2c_league_update members = applicant.ask(cmd::LeagueUpdate, {counted(std::vector{1})});
    // The list of parts is set here to the member part alone before the store sees the reply.
    members.ids_list = {int(E_LEAGUE_UPDATE_ID::MEMBER)};
    theirs.onProtocol(cmd::LeagueUpdate, members);
    EXPECT_EQ(theirs.getLeagueData().member_num, 2);
    EXPECT_THAT(memberNames(theirs), Contains(Game.playerDB->getPlayerName()));
    EXPECT_FALSE(applicant.pushes(cmd::LeagueNewLog).empty()) << "each log event reaches the members";
}

TEST_F(LeagueService, ARefusedQuitDoesNotTurnALaterExpulsionIntoAQuit) {
    joinBySeededInvitation();
    // The refusal covers a single request: in the gift box test the second attempt after refuse()
    // goes through.
    refuse(cmd::LeagueQuit);
    service().reqToQuitLeague();
    player.wait(0.5);
    // The client remembers that the player asked to quit, to tell a quit from an expulsion when
    // the guild is lost. A refusal has to clear that mark, or the expulsion below would show the
    // quit tip in place of the notice.
    EXPECT_FALSE(service().isQuitAsked());
    EXPECT_EQ(Game.playerDB->getLeagueID(), seeded());

    Bot leader(server, "rival1");
    leader.ask(cmd::LeagueAppoint, {me().uid(), int(E_LEAGUE_PRIVILEGE_TYPE::FIRE)});
    ASSERT_EQ(leader.lastCode(), 0);
    player.wait(1);
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0);
    EXPECT_THAT(toasts(), Not(Contains(stringCfgCom.content("league_tips_10"))));
    EXPECT_TRUE(player.sees(stringCfgCom.content("league_tips_21")));
    // Zero means that no quit is on record. The server's wait for gift boxes after a quit makes
    // the difference matter; a real quit gives a value above zero in
    // QuittingTipsOnceAndStartsTheWait.
    EXPECT_EQ(server::lastLeagueQuitOf(me()), 0) << "an expulsion is no quit";
}

TEST_F(LeagueService, TheExpulsionNoticeWaitsForThePopUpsToClose) {
    joinBySeededInvitation();
    Game.playerCom->openRoleInfoUI();
    player.wait(0.5);
    // Without an open pop-up the notice would have nothing to wait for, so the test first makes
    // sure that the role window counts as one.
    ASSERT_TRUE(Game.uiManager->isHasPopUi());
    Bot leader(server, "rival1");
    leader.ask(cmd::LeagueAppoint, {me().uid(), int(E_LEAGUE_PRIVILEGE_TYPE::FIRE)});
    player.wait(1);
    // Only the notice is held back. The guild id is already cleared while the window is still
    // open, and the pending flag carries the notice until later.
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0);
    EXPECT_TRUE(service().isKickOutPending());
    EXPECT_FALSE(player.sees(stringCfgCom.content("league_tips_21")));
    // Closing the window is all it takes: no further request or push comes between the tap and the
    // notice. The flag falls once the notice is shown.
    player.tap("btnClose").wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.content("league_tips_21")));
    EXPECT_FALSE(service().isKickOutPending());
}

TEST_F(LeagueService, PushedPartsAreAskedForAndMembersBringTheOwnDataAgain) {
    joinBySeededInvitation();
    Bot leader(server, "rival1");
    // Joining has already asked for the own data, so the count is taken as a baseline and the
    // later checks compare against it.
    const size_t asked = server.received(cmd::LeagueMyData).size();
    leader.ask(cmd::LeagueAnnouncement, {std::string("今夜子时，后山集合。")});
    player.wait(0.5);
    // The test makes no request for this. The push names the changed part, and the client then
    // asks for that part by itself.
    EXPECT_EQ(store().getLeagueData().announcement, "今夜子时，后山集合。");
    EXPECT_EQ(server.received(cmd::LeagueMyData).size(), asked);
    // The whole request is compared, so it names the notice part and nothing else.
    EXPECT_EQ(server.received(cmd::LeagueUpdate).back(), Value::list({1, int(E_LEAGUE_UPDATE_ID::NOTICE)}));

    leader.ask(cmd::LeagueAppoint, {uidOf("rival3"), int(E_LEAGUE_PRIVILEGE_TYPE::DEMOTION)});
    ASSERT_EQ(leader.lastCode(), 0);
    player.wait(0.5);
    // The announcement added no request and the change of job adds exactly one: a changed member
    // part may concern the player's own job, so the own data is fetched again.
    EXPECT_EQ(server.received(cmd::LeagueMyData).size(), asked + 1);
    EXPECT_EQ(store().getMemberData(uidOf("rival3"))->job_id, int(Job::FOLLOWER));
    EXPECT_EQ(store().getLeagueRecordByType(int(E_RECORD_TYPE::OTHER)).front().id, 6) << "the log line was pushed";

    grant({{E_OTHER_ATTR::LEAGUE_DONATE, 40}});
    player.wait(0.5);
    // Contribution is kept in two places, the guild store and the player's attributes. One grant
    // of 40 has to reach both.
    EXPECT_EQ(store().getMyData().cur_contribution, 40);
    EXPECT_EQ(Game.playerDB->getOtherValue(toInt(E_OTHER_ATTR::LEAGUE_DONATE)), 40);
    EXPECT_THAT(toasts().back(), testing::EndsWith("+40"));
}

TEST_F(LeagueService, SearchesAndStrangersGuildsTipWhenNothingIsThere) {
    std::vector<int64_t> found;
    const Callback<void(const s2c_league_search&)> heard{
        this, [&](const s2c_league_search& r) { found.push_back(r.league); }};
    service().reqToSearchLeague("无名之地", heard);
    service().reqToSearchLeague(kSeededGuild, heard);
    player.wait(0.5);
    // A search that finds nothing still calls back, with guild id 0, and the two answers arrive in
    // the order of the requests.
    EXPECT_EQ(found, (std::vector<int64_t>{0, seeded()}));
    EXPECT_THAT(toasts(), Contains("找不到该山门"));

    std::vector<LeagueShortInfo> shown;
    const Callback<void(const LeagueShortInfo&)> opened{this, [&](const LeagueShortInfo& r) { shown.push_back(r); }};
    service().reqLeagueShortInfo(424242, opened);
    service().reqLeagueShortInfo(seeded(), opened);
    player.wait(0.5);
    // Unlike the search, a request for an unknown guild's short info does not reach its callback.
    // Two were sent, and only the one for the seeded guild is recorded; the other ends in a tip.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_apply_tips3")));
    EXPECT_EQ(shown.front().leader_info.nick, server::nameOf(server.player("rival1")));
    // The player has not joined in this test, so the count is five and not six. An apply_id of 0
    // likewise means that the player has no application there.
    EXPECT_EQ(shown.front().member_num, 5);
    EXPECT_EQ(shown.front().apply_id, 0);
}

TEST_F(LeagueService, ApplyingAndWithdrawingMarkTheRankingList) {
    service().reqLeagueList();
    player.wait(0.5);
    ASSERT_EQ(store().getLeagueList().size(), 2u);
    EXPECT_EQ(store().getLeagueList().front().name, kSeededGuild) << "the higher level first";
    EXPECT_TRUE(store().getLeagueList().front().boOperator);
    int64_t applyId = 0;
    service().reqToJoinLeague(seeded(), {this, [&](const s2c_league_join& r) { applyId = r.apply_id; }});
    player.wait(0.5);
    // Zero would mean that no application was made, and the withdrawal below needs the real id.
    ASSERT_NE(applyId, 0);
    // An application shows in two places, the mark on the ranking entry and the id in the player's
    // own data. Withdrawing has to clear both.
    EXPECT_TRUE(store().getLeagueList().front().isApply);
    EXPECT_EQ(store().getApplyId(seeded()), applyId) << "the own data follows the pushed part";
    service().reqUndoApply(applyId, seeded());
    player.wait(0.5);
    EXPECT_FALSE(store().getLeagueList().front().isApply);
    EXPECT_EQ(store().getApplyId(seeded()), 0);
}

TEST_F(LeagueService, GiftBoxesOpenOneByOneOrAllAndWaitADayAfterAQuit) {
    joinBySeededInvitation();
    // Id 0 opens every box at once. The seeded boxes go first so that the counts and the silver
    // below come from this test's own gifts alone.
    service().reqOpenLeagueGift(0);
    player.wait(0.5);
    ASSERT_TRUE(store().getGiftList().empty()) << "the seeded boxes are opened first";
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
    arrange([&] {
        // Three different amounts let the balance tell which boxes were opened. The first box adds
        // 100, and opening the rest adds 200 and 300, which makes 600 in all.
        for (const int64_t amount : {100, 200, 300})
            server::giveLeagueGift(me(), 1, {{E_CURRENCY_ATTR::SILVER, amount}}, &server.player("rival1"));
    });
    player.wait(0.5);
    ASSERT_EQ(store().getGiftList().size(), 3u) << "boxes arrive by push";
    const int64_t first = store().getGiftList().begin()->first;
    service().reqOpenLeagueGift(first);
    player.wait(0.5);
    EXPECT_EQ(store().getGiftList().size(), 2u);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver + 100);

    refuse(cmd::LeagueOpenGift);
    service().reqOpenLeagueGift(0);
    player.wait(0.5);
    EXPECT_EQ(store().getGiftList().size(), 2u) << "a refusal leaves the boxes";
    service().reqOpenLeagueGift(0);
    player.wait(0.5);
    EXPECT_TRUE(store().getGiftList().empty()) << "the push that names them takes them away";
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver + 600);

    service().reqToQuitLeague();
    player.wait(0.5);
    joinBySeededInvitationAgain();
    arrange([&] { server::giveLeagueGift(me(), 1, {{E_CURRENCY_ATTR::SILVER, 5}}); });
    service().reqLeagueGiftInfo();
    player.wait(0.5);
    // The flag is false while the day after quitting is not over. Joining again does not shorten
    // the wait, so the box stays in the list and a tip explains why.
    EXPECT_FALSE(store().getLeaveLeagueTimeFlag());
    service().reqOpenLeagueGift(0);
    player.wait(0.5);
    EXPECT_EQ(store().getGiftList().size(), 1u);
    EXPECT_THAT(toasts(), Contains("离开门派未满24小时，暂时无法领取"));
}

TEST_F(LeagueService, TheCastleMoveItemLeadsToTheLeadersArea) {
    std::vector<std::optional<int>> areas;
    // The callback takes an optional area, so it is called outside a guild as well, with no value.
    // That is why two calls give two entries.
    const Callback<void(std::optional<int>)> heard{this, [&](std::optional<int> area) { areas.push_back(area); }};
    service().useLeagueMoveCastleItem(heard);
    player.wait(0.5);
    joinBySeededInvitation();
    service().useLeagueMoveCastleItem(heard);
    player.wait(0.5);
    // The leader's castle is read from the server's side and turned from a map key into a tile and
    // then an area, so the expected value does not come from the client's answer.
    const int leaderCastle = server::readSide(server.player("rival1")).pos;
    ASSERT_NE(leaderCastle, 0);
    const SlgGrid tile = convertKeyToGrid(leaderCastle);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0], std::nullopt) << "outside a guild there is nowhere to go";
    EXPECT_EQ(areas[1], calcGridAreaId(tile.x, tile.y));
}

TEST_F(LeagueService, ARefusedOrGarbledReplyLeavesTheStoreAsItWas) {
    joinBySeededInvitation();
    const std::string notice = store().getLeagueData().announcement;
    Bot leader(server, "rival1");
    // The server accepts the new text, but the client's request for the changed part is refused.
    // The store therefore keeps the old announcement while the server already has the new one.
    refuse(cmd::LeagueUpdate);
    leader.ask(cmd::LeagueAnnouncement, {std::string("第一句")});
    player.wait(0.5);
    EXPECT_EQ(store().getLeagueData().announcement, notice);
    server.mishaps.garble(cmd::LeagueUpdate);
    leader.ask(cmd::LeagueAnnouncement, {std::string("第二句")});
    player.wait(0.5);
    takeErrors();
    EXPECT_EQ(store().getLeagueData().announcement, notice);
    // A reply that cannot be read must not be taken in by halves, so a field other than the
    // announcement is checked too.
    EXPECT_EQ(store().getLeagueData().member_num, 6);
    leader.ask(cmd::LeagueAnnouncement, {std::string("第三句")});
    player.wait(0.5);
    EXPECT_EQ(store().getLeagueData().announcement, "第三句") << "the next push is heard as ever";
}

TEST_F(LeagueService, TheNextAccountFindsNothingOfTheGuildBeforeIt) {
    joinBySeededInvitation();
    service().reqToRecord();
    player.wait(0.5);
    // Makes sure that there is a record to lose; otherwise finding none after the relogin would
    // prove nothing.
    ASSERT_TRUE(store().getNewRecord());
    relogin("novice");
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0);
    EXPECT_EQ(store().getLeagueData().id, 0);
    EXPECT_TRUE(store().getLeagueMemberList().empty());
    EXPECT_FALSE(store().getNewRecord());
    EXPECT_TRUE(store().getLeagueInviteList().empty());
    EXPECT_EQ(store().getMyData().id, 0) << "novice's own data has come in place of the guild member's";
}

TEST_F(LeagueService, TheLeadersContactAndARecruitmentCallReachTheChannels) {
    joinBySeededInvitation();
    Bot leader(server, "rival1");
    leader.ask(cmd::LeagueSendWx, {std::string("qingyun-01")});
    ASSERT_EQ(leader.lastCode(), 0);
    leader.ask(cmd::LeagueSendWx, {std::string("不行")});
    EXPECT_NE(leader.lastCode(), 0) << "a contact is letters, digits, _ and - alone";
    leader.ask(cmd::LeagueBroadCast, {std::string("qingyun-01")});
    ASSERT_EQ(leader.lastCode(), 0);
    leader.ask(cmd::LeagueInviteBc, {std::string("青云门广招弟子，共登云路")});
    ASSERT_EQ(leader.lastCode(), 0);
    service().reqPlayerLeagueData();
    player.wait(1);
    // The refused contact did not replace the accepted one. The player reads it as a member, from
    // the own data asked for just above.
    EXPECT_EQ(store().getLeaderWx(), "qingyun-01");

    player.tap("panChat").tap("btnChannelSystem").tap("btnChannelLeague").wait(0.5).shot("league-contact-in-chat");
    EXPECT_TRUE(player.sees("qingyun-01"));
    player.tap("btnChannelWorld").wait(0.5).shot("league-recruitment-in-chat");
    EXPECT_TRUE(player.sees("青云门广招弟子，共登云路"));
    // The guild's name in brackets is a link in the chat line. Tapping it must ask for exactly the
    // seeded guild's short info.
    player.tapText("【青云门】").wait(0.5);
    ASSERT_FALSE(server.received(cmd::LeagueShort).empty()) << "the link asks for the guild";
    EXPECT_EQ(server.received(cmd::LeagueShort).back(), Value::list({seeded()}));
}

/// A call for members waits out its cooldown on the server as the input's check does on the client, whoever sends it.
TEST_F(LeagueService, ARecruitmentCallWaitsOutItsCooldownOnTheServer) {
    Bot leader(server, "rival1");
    // Sends one call and returns its result code, with a valid text as the default, so that each
    // check below reads as one attempt.
    const auto call = [&](const std::string& text = "青云门广招弟子") {
        leader.ask(cmd::LeagueInviteBc, {text});
        return leader.lastCode();
    };
    // What the input refuses, the server does, and the wait does not begin.
    EXPECT_EQ(call(std::string(ChatText::kLongestText + 1, 'a')), ResultCode::TooLong);
    EXPECT_EQ(call("[]"), ChatCode::EmptyText);
    // This first valid call also proves that the two refused ones started no cooldown.
    ASSERT_EQ(call(), 0);
    EXPECT_EQ(call(), ResultCode::CoolingDown) << "at once";
    const double wait = RequestWaits::guildCall().seconds;
    // Ties the client's wait to system parameter 213, so the times below follow the table and not
    // a number written here.
    ASSERT_EQ(wait, systemParam<int>(213));
    // The two steps add up to exactly the wait, since wait - 10 and then 10 make wait. The call
    // refused in between must not start the cooldown anew, or the last call would be refused as
    // well.
    passTime(wait - 10);
    EXPECT_EQ(call(), ResultCode::CoolingDown) << "shortly before the wait is over";
    passTime(10);
    EXPECT_EQ(call(), 0);
}

TEST_F(LeagueService, ANewDayAsksForTheThemeDayASecondLaterOnlyInAGuild) {
    // The journey starts at noon; the day turns at midnight.
    const auto toMidnight = [&] {
        const LocalTime now = TimeEx::getYTD();
        // Stops ten seconds before midnight. From 12:00:00 it passes 11 * 3600 + 59 * 60 + 60 - 10
        // = 43190 seconds, which gives 23:59:50. The wait of 20 seconds then crosses midnight with
        // room for a request that comes a second later.
        passTime(double((23 - now.hour) * 3600 + (59 - now.min) * 60 + (60 - now.sec) - 10));
        player.wait(20);
    };
    toMidnight();
    EXPECT_TRUE(server.received(cmd::LeagueThemeData).empty());
    joinBySeededInvitation();
    // Joining asks for the theme day by itself, so only requests beyond this count belong to the
    // new day.
    const size_t asked = server.received(cmd::LeagueThemeData).size();
    toMidnight();
    EXPECT_EQ(server.received(cmd::LeagueThemeData).size(), asked + 1);
}

TEST_F(LeagueService, OneDonationADayBringsContributionAndGuildExperience) {
    joinBySeededInvitation();
    ASSERT_TRUE(store().isCanDonate());
    const int64_t silver = holds(E_CURRENCY_ATTR::SILVER);
    const int64_t exp = store().getLeagueData().exp;
    service().reqToDonate(1);
    player.wait(1);
    EXPECT_FALSE(store().isCanDonate());
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver - 100000);
    EXPECT_EQ(store().getMyData().cur_contribution, 100);
    EXPECT_EQ(store().getMyData().total_contribution, 100);
    EXPECT_EQ(store().getLeagueData().exp, exp + 100) << "the guild's experience follows by push";
    // A different kind of donation is tried, which shows that the limit covers all kinds together
    // and not each one separately.
    service().reqToDonate(2);
    player.wait(0.5);
    EXPECT_EQ(holds(E_CURRENCY_ATTR::SILVER), silver - 100000) << "once a day";
    // Fetches the own data again, so the closed donation is confirmed by the server's answer and
    // not only by what the client noted after donating.
    service().reqPlayerLeagueData();
    player.wait(0.5);
    EXPECT_FALSE(store().isCanDonate());
    EXPECT_EQ(LeagueDB::getLeagueExchangeList().back().condition, (AttrList{{E_ROLE_ATTR::VIP, 8}}));
}

TEST_F(LeagueService, QuittingTipsOnceAndStartsTheWait) {
    joinBySeededInvitation();
    service().reqToQuitLeague();
    player.wait(1);
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0);
    // Both marks must be down afterwards. The quit mark has served its purpose, and no expulsion
    // may be left pending, or its notice would follow the quit tip.
    EXPECT_FALSE(service().isQuitAsked());
    EXPECT_FALSE(service().isKickOutPending());
    EXPECT_THAT(toasts(), Contains(stringCfgCom.content("league_tips_10")));
    EXPECT_FALSE(player.sees(stringCfgCom.content("league_tips_21")));
    EXPECT_GT(server::lastLeagueQuitOf(me()), 0);
}

TEST_F(LeagueService, JobsConditionsAndTheCapAreTheServersToHold) {
    Bot leader(server, "rival1");
    Bot elder(server, "rival2");
    const int64_t guild = seeded();

    elder.ask(cmd::LeagueAppoint, {uidOf("rival4"), int(E_LEAGUE_PRIVILEGE_TYPE::PROMOTION)});
    EXPECT_EQ(elder.lastCode(), LeagueCode::NoRight) << "managers may not promote";
    leader.ask(cmd::LeagueAppoint, {uidOf("rival4"), int(E_LEAGUE_PRIVILEGE_TYPE::PROMOTION)});
    EXPECT_EQ(leader.lastCode(), LeagueCode::NoRight) << "two managers is the most";

    // The middle value is the strength an applicant needs. The cast to 64 bits comes before the
    // shift because 1 << 40 does not fit a 32-bit int.
    leader.ask(cmd::LeagueSetting, {0, int64_t(1) << 40, 0});
    service().reqToJoinLeague(guild);
    player.wait(0.5);
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0) << "too weak to apply";

    leader.ask(cmd::LeagueSetting, {0, 0, 1});
    service().reqToJoinLeague(guild);
    player.wait(1);
    EXPECT_EQ(Game.playerDB->getLeagueID(), 0) << "an unticked box (auto 1) leaves the application waiting";
    EXPECT_NE(store().getApplyId(guild), 0);
    // Withdraws the waiting application, so the next attempt starts afresh and the guild keeps
    // only its seeded application for the check of the cap below.
    service().reqUndoApply(store().getApplyId(guild), guild);
    player.wait(0.5);

    leader.ask(cmd::LeagueSetting, {0, 0, 0});
    service().reqToJoinLeague(guild);
    player.wait(1);
    EXPECT_EQ(Game.playerDB->getLeagueID(), guild) << "a ticked box (auto 0) admits at once";

    // Appointing with 0 hands over the leadership. From here on rival2 has to act, because rival1
    // is only a manager.
    leader.ask(cmd::LeagueAppoint, {uidOf("rival2"), 0});
    ASSERT_EQ(leader.lastCode(), 0);
    EXPECT_EQ(server::leagueJobOf(server.player("rival2")), int(Job::LEADER));
    EXPECT_EQ(server::leagueJobOf(server.player("rival1")), int(Job::MANAGER)) << "one leader: the old one steps down";

    Bot newLeader(server, "rival2");
    arrange([&] {
        // Five seeded members and the player make six, and sixteen more fill the guild to 22. They
        // are placed directly in the server's world, without applications.
        for (int i = 0; i < 16; ++i) server::setLeague(server.world().playerOf("filler" + std::to_string(i)), guild);
    });
    const s2c_league_info full = newLeader.ask(cmd::LeagueData, {0});
    EXPECT_EQ(full.member.size(), 22u);
    const s2c_league_info before = newLeader.ask(cmd::LeagueData, {0});
    // The one application left is the seeded one. Accepting it would bring in a 23rd member.
    ASSERT_EQ(before.apply.size(), 1u);
    newLeader.ask(cmd::LeagueApprove, {counted(std::vector{before.apply.front().id}), LeagueRule::kAccept});
    EXPECT_EQ(newLeader.lastCode(), LeagueCode::LeagueFull) << "level 3 holds 22";
}

/// Token awards are the theme days' to grant; here a stand-in grants every one but the ninth.
TEST_F(LeagueService, SpentStaminaAdvancesTheDaysOwnAndGuildTaskForEveryMember) {
    joinBySeededInvitation();
    // The tasks arrive on their own some time after joining, so the test waits for them and not
    // for a fixed time.
    player.waitUntil([&] { return !store().getAllLeagueTask().empty(); });
    const auto counted = std::ranges::find_if(store().getAllLeagueTask(), [](const auto& entry) {
        // Looks for a theme day task whose personal task counts event 105. The row may be absent
        // and the personal task unlisted, so both are checked before at() is used.
        const LeagueThemeDayTaskRow* row = LeagueThemeDayTaskConfig.find(entry.first);
        return row && LeagueSelfTaskConfig.contains(row->self_taskid) &&
               LeagueSelfTaskConfig.at(row->self_taskid).event == 105;
    });
    if (counted == store().getAllLeagueTask().end()) GTEST_SKIP() << "today's ranked task counts something else";
    // The ids and the progress are copied out of the store now, because the entry found may no
    // longer be valid once an update has come in.
    const int theme = counted->first;
    const int own = LeagueThemeDayTaskConfig.at(theme).self_taskid;
    const int64_t before = store().getLeagueTask(theme)->progress;
    arrange([&] {
        // The same amount is granted and then spent, so the player surely has enough. Only the
        // spending counts: progress rises by 30, not by 60.
        me().grant({{E_ROLE_RECOVER_ATTR::MANA, 30}});
        me().charge({{E_ROLE_RECOVER_ATTR::MANA, 30}});
    });
    player.wait(0.5);
    EXPECT_EQ(store().getLeagueSelfTask(own)->progress, 30);
    // The guild's task may already have progress from other members, so it is compared with the
    // value before. The player's own task starts from nothing.
    EXPECT_EQ(store().getLeagueTask(theme)->progress, before + 30);
    Bot elder(server, "rival2");
    const s2c_league_theme_data seen = elder.ask(cmd::LeagueThemeData, {0});
    const auto guildTask = std::ranges::find(seen.league_tasklist, theme, &LeagueTaskData::task_id);
    ASSERT_NE(guildTask, seen.league_tasklist.end());
    EXPECT_EQ(guildTask->progress, before + 30) << "the guild's progress is every member's";
}

class LeagueTokenClaims : public Journey {
protected:
    LeagueTokenClaims()
        : Journey(server::World::kDemoAccount, [](server::Feature& rules) {
              // Puts a handler in place that accepts each id except 9, which it answers with the
              // Failed code. This gives the test one claim that succeeds and one that is refused.
              rules.on(cmd::LeagueTokenAward,
                       [](server::Player&, int id) { server::require(id != 9, ResultCode::Failed); });
          }) {}
};

TEST_F(LeagueTokenClaims, AClaimIsMarkedAfterItsCallerHasHeardAndARefusalStillTellsTheViews) {
    NotifiedView& view = openView<NotifiedView>();
    std::vector<bool> markedWhenHeard;
    // The callback looks at award 3 for both claims. What it records is the state of the store at
    // the moment each caller is told.
    const LeagueCodeDone heard{
        this, [&](const CodeReply&) { markedWhenHeard.push_back(Game.leagueDB->checkTokenAwardIsGot(3)); }};
    Game.leagueCom->reqLeagueTaskTokenGetAward(3, heard);
    Game.leagueCom->reqLeagueTaskTokenGetAward(9, heard);
    player.wait(0.5);
    // False first: the caller hears of claim 3 before the store marks it. True second: by the time
    // the refusal of claim 9 is heard, the mark for 3 is set.
    EXPECT_EQ(markedWhenHeard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Game.leagueDB->checkTokenAwardIsGot(3));
    EXPECT_FALSE(Game.leagueDB->checkTokenAwardIsGot(9));
    // The view is told of both replies, the refused one included, so a view that waits for an
    // answer is not left waiting.
    EXPECT_EQ(view.take(cmd::LeagueTokenAward), 2u);
}

}  // namespace
