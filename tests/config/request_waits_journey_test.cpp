// The waits between two requests of a kind, as the screens and the server keep them: forgotten by the server with the
// login, told with each screen's own tip when the server still refuses, and judged by the server with the margin of a
// screen that starts its wait as it sends.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "data/LocalDB.h"
#include "engine/core/Json.h"
#include "lib/TimeEx.h"
#include "protocol/chat.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/result_code.h"
#include "protocol/team.h"
#include "server/features/waits.h"
#include "support/Friends.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/SystemFuncType.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/ComInputUI.h"
#include "ui/common/UIManager.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/league/LeagueListUI.h"
#include "ui/league/LeagueMainUI.h"
#include "ui/league/LeagueUI.h"
#include "ui/mail/MailCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"
#include "util/view_util.h"

namespace {

using testing::Contains;

/// The leader of the first seeded guild, who calls for members.
constexpr const char* kLeader = "rival1";
/// The second seeded guild, which has invited the player, and its leader, who may make the player an elder.
constexpr const char* kGuild = "天音寺";
constexpr const char* kGuildLeader = "rival6";
constexpr int kPromote = 1;

class RequestWaitsJourney : public Journey {
protected:
    /// A request that waits for the player's last of its kind, made as its screen makes it.
    struct Waited {
        const char* what;
        int command;
        std::function<void()> make;
        /// What the screen tells of a request that went, and of one that the server refused as too soon.
        std::string went, tooSoon;
    };

    std::vector<Waited> waited() {
        const int64_t rival = server.world().rival(2).uid();
        return {
            {"a battle record shared", cmd::ChatShareRecord,
             [] { Game.chatCom->reqToShareRecord(E_SHARE_REOCRD_TYPE::BOW, E_CHAT_CHANNEL::CN_WORLD, 7); },
             text("share_tips_2"), text("share_cd_tips")},
            {"an invitation of two friends at once", cmd::TeamInvite,
             [this] { Game.teamCom->reqInvite(rivalFriendsOf(me(), 2)); }, text("mk_team_tip14"),
             formatText(text("mk_team_tip60"), 10)},
            {"a letter", cmd::MailSend, [rival] { Game.mailCom->reqToSendMail({rival}, "后会有期", "再会"); },
             "发送成功", MailCom::kTooSoonText},
        };
    }
    /// What each waited request needs: its functions open and a team to invite friends into.
    void readyForAll() {
        arrange([&] { raiseToOpen(me(), {E_SYSTEM_ID::CHAT_INPUT, E_SYSTEM_TYPE::MK_TEAM, E_SYSTEM_TYPE::MAIL}); });
        Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE_WITH_LV, 1);
        player.wait(0.5);
        ASSERT_TRUE(Game.teamCom->isInTeam());
    }
    /// The player joins the second seeded guild by its invitation, its leader makes the player an elder, who may call
    /// for members, and the player opens the call's input from the guild's buttons.
    void openGuildCall() {
        if (!Game.playerDB->isInLeague()) {
            Game.leagueCom->openLeague();
            player.waitUntil([] { return Game.uiManager->isOpen<LeagueUI>(); });
            player.tap("btnInvite");
            player.waitUntil([] { return Game.uiManager->isOpen<LeagueListUI>(); });
            player.tapBeside(kGuild, "btnAccept");
            player.waitUntil([] { return Game.uiManager->isOpen<LeagueMainUI>(); });
            Bot leader(server, kGuildLeader);
            leader.ask(cmd::LeagueAppoint, {me().uid(), kPromote});
            ASSERT_EQ(leader.lastCode(), 0);
            player.waitUntil([] { return LeagueDB::isCanInvite(Game.leagueDB->getMyData().my_job_id); });
        }
        if (!Game.uiManager->getLayer<LeagueMainUI>()->at("panBtn").isVisible()) player.tap("btnMore");
        player.tap("btnInvite");
        ASSERT_TRUE(Game.uiManager->isOpen<ComInputUI>());
    }
    /// The time of the last call that the device keeps.
    static double deviceCallTime() { return double(Game.localDB->getIntForKey("lastLeagueInviteTime")); }
    static std::string text(std::string_view key) { return stringCfgCom.content(key); }
    size_t told(const std::string& tip) { return size_t(std::ranges::count(toasts(), tip)); }
};

/// Made once, each waited request is made again at once after a relogin, and goes: the server forgot its wait with the
/// logout, as the screens did.
TEST_F(RequestWaitsJourney, ARequestMadeAgainAfterAReloginGoes) {
    readyForAll();
    for (const Waited& each : waited()) each.make();
    player.wait(0.5);
    relogin();
    for (const Waited& each : waited()) {
        SCOPED_TRACE(each.what);
        const size_t before = told(each.went);
        each.make();
        player.wait(0.5);
        EXPECT_EQ(told(each.went), before + 1);
    }
}

/// The guild's call waits on the device across a relogin, and the server only while the caller is logged in: a
/// second device calls at once.
TEST_F(RequestWaitsJourney, AGuildCallFromAnotherDeviceGoesAtOnce) {
    const auto call = [](Bot& device) {
        device.ask(cmd::LeagueInviteBc, {std::string("青云门广招弟子")});
        return device.lastCode();
    };
    {
        Bot first(server, kLeader);
        ASSERT_EQ(call(first), 0);
        EXPECT_EQ(call(first), ResultCode::CoolingDown);
        Bot second(server, kLeader);
        EXPECT_EQ(call(second), 0) << "the first device was logged out";
    }
    player.wait(0.5);
    Bot third(server, kLeader);
    EXPECT_EQ(call(third), 0) << "after a logout";
}

/// A world saved while its players were logged in starts with no player waiting.
TEST_F(RequestWaitsJourney, AStartFromASaveForgetsEveryWait) {
    readyForAll();
    for (const Waited& each : waited()) each.make();
    player.wait(0.5);
    ASSERT_EQ(me().state<server::PlayerWaits>().last.size(), 3u);
    Value saved = parseJson(toJson(server.world().save()));
    server::Server restarted({.world = &saved});
    EXPECT_TRUE(restarted.world().player(me().uid()).state<server::PlayerWaits>().last.empty());
}

/// A request that the server refuses as too soon, whose code `MsgConfig` keeps silent, shows the tip of its screen,
/// which then holds the next one back for the wait it names.
TEST_F(RequestWaitsJourney, ARequestRefusedAsTooSoonShowsItsScreensTip) {
    readyForAll();
    for (const Waited& each : waited()) {
        SCOPED_TRACE(each.what);
        refuse(each.command, ResultCode::CoolingDown);
        each.make();
        player.wait(0.5);
        EXPECT_THAT(toasts(), Contains(each.tooSoon));
    }
    openGuildCall();
    refuse(cmd::LeagueInviteBc, ResultCode::CoolingDown);
    player.type("tf", "天音寺广招弟子").tap("btnSend").wait(0.5).shot("guild-call-refused-too-soon");
    EXPECT_THAT(toasts(), Contains(formatText(text("league_invite_tips2"), RequestWaits::guildCall().seconds)));
}

/// The invitation view and the guild's input start their waits as they send: the first request held back by a slow
/// link does not make the next, sent once the screen's wait is over, come too soon for the server.
TEST_F(RequestWaitsJourney, ARequestThatASlowLinkHeldBackDoesNotHoldBackTheNext) {
    readyForAll();
    const std::vector<int64_t> friends = rivalFriendsOf(me(), 2);
    delay(cmd::TeamInvite, 0.5);
    Game.teamCom->reqInvite(friends);
    player.wait(1);
    ASSERT_EQ(told(text("mk_team_tip14")), 1u);
    player.waitUntil(
        [] {
            return RequestWaits::kTeamInvitation.isOverAt(Game.teamCom->getInviteTimeStamp(),
                                                          TimeUtil.getCurTimeStamp());
        },
        20);
    Game.teamCom->reqInvite(friends);
    player.wait(0.5);
    EXPECT_EQ(told(text("mk_team_tip14")), 2u) << "the second invitation is taken";

    // The guild's call, whose input keeps whole seconds rounded up, over a link slower still.
    openGuildCall();
    delay(cmd::LeagueInviteBc, 0.8);
    player.type("tf", "天音寺广招弟子");
    // Sent late in its second, the call's whole second rounded up lies less than the link's delay after the send.
    const double now = TimeUtil.getCurTimeStamp();
    passTime(std::floor(now) + 1.6 - now);
    player.tap("btnSend").wait(1);
    ASSERT_EQ(told(text("league_invite_tips3")), 1u);
    ASSERT_GT(me().state<server::PlayerWaits>().last.at(RequestWaits::guildCall().name) - deviceCallTime(), 0.5)
        << "the server's wait begins well after the device's";
    // Sent as soon as the device lets it.
    openGuildCall();
    player.type("tf", "天音寺再招弟子");
    passTime(deviceCallTime() + RequestWaits::guildCall().seconds - TimeUtil.getCurTimeStamp() - 2);
    player.waitUntil([] { return RequestWaits::guildCall().isOverAt(deviceCallTime(), TimeUtil.getCurTimeStamp()); },
                     3);
    player.tap("btnSend").wait(0.5).shot("guild-call-after-its-wait");
    EXPECT_EQ(told(text("league_invite_tips3")), 2u) << "the second call is taken";
}

}  // namespace
