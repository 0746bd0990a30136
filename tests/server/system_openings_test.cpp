// The requests that a screen sends only once its function has opened, refused by the server below it with the same
// rule that the client checks.
#include "protocol/chat.h"
#include "protocol/friend.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/team.h"
#include "server/Rules.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"

namespace {

struct SystemOpenings : Journey {
    SystemOpenings() : Journey("") {}

    /// A new role, with its cave at the first level and every function of the chat, guild and team closed.
    std::unique_ptr<Bot> newcomer() {
        auto bot = std::make_unique<Bot>(server, formatText("newcomer%d", ++newcomers_));
        bot->ask(cmd::CreateRole, {Gender::Female, formatText("初入仙途%d", newcomers_)});
        EXPECT_EQ(bot->lastCode(), 0);
        return bot;
    }

    int newcomers_ = 0;
};

/// What the chat, mail, friends, guild and team screens send past their function's opening, and that function.
const std::vector<std::pair<AnyCommand, SystemGate>> kBehindTheirFunctions = {
    {cmd::Chat, E_SYSTEM_ID::CHAT_INPUT},
    {cmd::ChatShareRecord, E_SYSTEM_ID::CHAT_INPUT},
    {cmd::FriendBlock, E_SYSTEM_TYPE::CHAT},
    {cmd::MailSend, E_SYSTEM_TYPE::MAIL},
    {cmd::MailExtract, E_SYSTEM_TYPE::MAIL},
    {cmd::MailLock, E_SYSTEM_TYPE::MAIL},
    {cmd::FriendAdd, E_SYSTEM_TYPE::FRIEND},
    {cmd::FriendDelete, E_SYSTEM_TYPE::FRIEND},
    {cmd::FriendBless, E_SYSTEM_TYPE::FRIEND},
    {cmd::FriendCollectBless, E_SYSTEM_TYPE::FRIEND},
    {cmd::FriendRecommend, E_SYSTEM_TYPE::FRIEND},
    {cmd::LeagueCreate, E_SYSTEM_TYPE::LEAGUE},
    {cmd::LeagueJoin, E_SYSTEM_TYPE::LEAGUE},
    {cmd::LeagueAnswerInvite, E_SYSTEM_TYPE::LEAGUE},
    {cmd::LeagueTaskSignIn, E_SYSTEM_TYPE::LEAGUE},
    {cmd::LeagueOpenGift, E_SYSTEM_TYPE::LEAGUE},
    {cmd::LeagueDonate, E_SYSTEM_TYPE::LEAGUE_DONATE},
    {cmd::LeagueSkillUp, E_SYSTEM_TYPE::LEAGUESKILL},
    {cmd::TeamOpt, E_SYSTEM_TYPE::MK_TEAM},
    {cmd::TeamInvite, E_SYSTEM_TYPE::MK_TEAM},
    {cmd::TeamAgree, E_SYSTEM_TYPE::MK_TEAM},
    {cmd::TeamBattle, E_SYSTEM_TYPE::MK_TEAM},
    {cmd::TeamChatSend, E_SYSTEM_TYPE::MK_TEAM},
};

/// Each of them, and every other request that a feature puts behind a function, is refused to a player for whom the
/// function has not opened, whatever it carries, and reaches its handler once the player has risen to it.
TEST_F(SystemOpenings, ARequestBehindAFunctionIsRefusedUntilItOpensAndThenReachesItsHandler) {
    std::vector<std::pair<AnyCommand, SystemGate>> gated = kBehindTheirFunctions;
    for (const int command : server.rules().commands()) {
        const server::Rules::Handler& handler = *server.rules().findHandler(command);
        if (handler.gate && std::ranges::none_of(gated, [&](auto& entry) { return entry.first.id == command; }))
            gated.emplace_back(handler.command, *handler.gate);
    }
    for (const auto& [command, gate] : gated) {
        SCOPED_TRACE(command.id);
        const std::unique_ptr<Bot> bot = newcomer();
        ASSERT_FALSE(server::isFunctionOpen(bot->player(), gate.systemId().value_or(0)));
        bot->ask(Command<CodeReply>(command.id));
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
        raiseToOpen(bot->player(), {gate});
        ASSERT_TRUE(server::isFunctionOpen(bot->player(), *gate.systemId()));
        bot->ask(Command<CodeReply>(command.id));
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << "the function is open";
    }
}

}  // namespace
