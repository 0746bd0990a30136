// The requests that a screen sends only once its function has opened, refused by the server below it with the same
// rule that the client checks.
#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Findings.h"
#include "engine/platform/Files.h"
#include "protocol/attendant.h"
#include "protocol/bow.h"
#include "protocol/chat.h"
#include "protocol/equip.h"
#include "protocol/exchange.h"
#include "protocol/friend.h"
#include "protocol/game_system.h"
#include "protocol/gm.h"
#include "protocol/guide.h"
#include "protocol/home.h"
#include "protocol/league.h"
#include "protocol/mail.h"
#include "protocol/player.h"
#include "protocol/slg.h"
#include "protocol/talisman.h"
#include "protocol/team.h"
#include "server/Rules.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"

namespace {

struct SystemOpenings : Journey {
    SystemOpenings() : Journey("") {}

    /// A new role, with its cave at the first level and every function of the chat, guild and team closed.
    std::unique_ptr<Bot> newcomer() { return newRole(server, ++newcomers_); }

    int newcomers_ = 0;
};

/// What the chat, mail, friends, guild, team, prayer, attendant, equipment, talisman and exchange screens send past
/// their function's opening, and that function.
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
    {cmd::Pray, E_SYSTEM_TYPE::PRAY},
    // The attendant, equipment, talisman and exchange views.
    {cmd::AttendantUpgrade, E_SYSTEM_TYPE::ATTENDANT_DETAIL},
    {cmd::AttendantChangeSkin, E_SYSTEM_TYPE::ATTENDANT},
    {cmd::AttendantReborn, E_SYSTEM_TYPE::ATTENDANT},
    {cmd::AttendantBreach, E_SYSTEM_ID::ATTENDANT_BREACH},
    {cmd::PelletActivate, E_SYSTEM_ID::ATTENDANT_PELLET},
    {cmd::PelletWash, E_SYSTEM_ID::ATTENDANT_PELLET},
    {cmd::EquipWear, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipOff, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipRefine, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::EquipUpstep, E_SYSTEM_ID::ATTENDANT_EQUIP},
    {cmd::TalismanStreng, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanReset, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanShare, E_SYSTEM_TYPE::TALISMAN_DETAIL},
    {cmd::TalismanUpStar, E_SYSTEM_ID::TALISMAN_STAR},
    {cmd::TalismanSoulActive, E_SYSTEM_TYPE::TALISMAN_SOUL},
    {cmd::TalismanSoulUpgrade, E_SYSTEM_TYPE::TALISMAN_SOUL},
    {cmd::TalismanDecompose, E_SYSTEM_TYPE::TALISMAN_BAG},
    {cmd::TalismanLock, E_SYSTEM_TYPE::TALISMAN},
    {cmd::ExchangeLingbao, E_SYSTEM_TYPE::TAVEN_EXCHANGE},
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

/// The ladder's requests stand behind the ladder's own function, as its screen's check resolves the ladder's type, and
/// not behind the row that bears the type's number, which is the quick fight's.
TEST_F(SystemOpenings, TheLadderWaitsForItsOwnFunctionAndNotForTheRowOfItsTypesNumber) {
    const std::unique_ptr<Bot> bot = newcomer();
    raiseToOpen(bot->player(), {toInt(E_SYSTEM_TYPE::BOW_SS)});
    ASSERT_TRUE(server::isFunctionOpen(bot->player(), toInt(E_SYSTEM_TYPE::BOW_SS)));
    ASSERT_FALSE(server::isFunctionOpen(bot->player(), *SystemGate(E_SYSTEM_TYPE::BOW_SS).systemId()));
    bot->ask(cmd::BowSsBattle, {3000, 0});
    EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
    raiseToOpen(bot->player(), {E_SYSTEM_TYPE::BOW_SS});
    bot->ask(cmd::BowSsBattle, {3000, 0});
    EXPECT_NE(bot->lastCode(), ResultCode::NotOpen);
}

/// A study of either tech tree waits for the function of the building that holds the tree, though its first level
/// names no condition, as the tree's screen waits for it.
TEST_F(SystemOpenings, AStudyWaitsForItsTreesFunction) {
    for (const auto& [tree, tech] : {std::pair{1, 1}, {2, 101}}) {
        SCOPED_TRACE(tree);
        ASSERT_EQ(SlgTechLvConfig.at(SlgTechLvRow::idOf(tech, 0)).type, tree);
        const std::unique_ptr<Bot> bot = newcomer();
        bot->ask(cmd::HomeTechOpt, {tech, toInt(E_BUILDING_OPT::UPGRADE), counted(AttrList{})});
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
        raiseToOpen(bot->player(), {techTreeSystem(tree)});
        bot->ask(cmd::HomeTechOpt, {tech, toInt(E_BUILDING_OPT::UPGRADE), counted(AttrList{})});
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen);
    }
}

/// A march on a monster waits for hunting to open, and one on a mine for gathering, though the world map is open. The
/// shipped rows open them with the map; here they ask for one and then two of an item besides, so that they open later
/// and one after the other.
TEST_F(SystemOpenings, AMarchWaitsForItsTargetsOwnFunction) {
    askForTokensBesides({{E_SYSTEM_ID::SLG_COLLECT_MINE, 1}, {E_SYSTEM_ID::SLG_ATK_MON, 2}});

    Bot rival(server, "rival4");
    server::Player& p = rival.player();
    ASSERT_TRUE(server::isFunctionOpen(p, E_SYSTEM_ID::SLG_MAP));
    arrange([&] {
        p.state<server::LineUps>().troops[1].attendants = {server::strongestAttendants(p, 1).at(0), 0, 0, 0, 0};
        openTroops(p, {1});
    });
    const int home = server::readSide(p).pos;
    const server::WorldObjects& objects = server::readObjects(server.world());
    const auto nearest = [&](const auto& buckets, auto&& fits) {
        int best = 0;
        for (const auto& [grid, records] : buckets)
            for (const auto& [key, record] : records)
                if (fits(record) && (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)))
                    best = key;
        return best;
    };
    const int mine = nearest(objects.mines, [&](const WorldMineRecord& record) {
        return record.player_id == 0 && !findInBuckets(objects.collects, record.pos);
    });
    const int monster = nearest(objects.monsters, [&](const WorldMonsterRecord& record) {
        const WorldMonsterRow* row = WorldMonsterConfig.find(record.npc_id);
        return row && row->type == SLG_MON_TYPE::Nomarl && mayMarchOnMonster(*row, server::readSide(p).killLv);
    });
    ASSERT_NE(mine, 0);
    ASSERT_NE(monster, 0);
    const auto troop = [&] {
        const auto& troops = server::readSide(p).troops;
        return troops.contains(1) ? troops.at(1) : server::WorldTroop{};
    };

    for (const auto& [target, system] :
         {std::pair{mine, E_SYSTEM_ID::SLG_COLLECT_MINE}, {monster, E_SYSTEM_ID::SLG_ATK_MON}}) {
        SCOPED_TRACE(system);
        ASSERT_FALSE(server::isFunctionOpen(p, system));
        rival.ask(cmd::SlgWar, {target, 1});
        EXPECT_EQ(rival.lastCode(), ResultCode::NotOpen);
        EXPECT_EQ(troop().lineId, 0) << "the troop stays at home";
        raiseToOpen(p, {system});
        rival.ask(cmd::SlgWar, {target, 1});
        EXPECT_EQ(rival.lastCode(), 0);
        rival.ask(cmd::SlgWarBackNow, {1});
        for (int step = 0; step < 600 && troop().info.state != SLG_TEAM_STATE::Idle; ++step) passTime(1);
    }
}

/// A player whom 11081 calls a god, by the GM's word or by the server's setting, has been told that every function is
/// open, and its screens send what stands behind a closed one: the server takes it, past the registration's gate and a
/// handler's own check alike. What the server does by itself from a function's opening waits for the real one: a
/// function that the server opens meanwhile raises no other plot, no guide of a closed function starts, and once the
/// god is unmade the requests are refused again.
TEST_F(SystemOpenings, AGodsRequestsPassEveryClosedFunctionWhileNothingOpensForIt) {
    constexpr int kGroupBuy = toInt(E_SYSTEM_TYPE::NEW_GROUP_BUY);
    struct Closed {
        const char* what;
        AnyCommand command;
        Payload payload;
    };
    const std::vector<Closed> requests = {
        {"the friends' recommendations, behind the registration's gate", cmd::FriendRecommend, {}},
        {"the defence troop set to guard, behind the handler's check", cmd::SlgSetDefQueue, {1}},
        {"a study, behind its tree's function", cmd::HomeTechOpt, {1, toInt(E_BUILDING_OPT::UPGRADE), counted(AttrList{})}},
    };
    const std::vector<std::pair<const char*, std::function<void(Bot&, bool)>>> ways = {
        {"the GM's word",
         [](Bot& bot, bool god) {
             bot.ask(cmd::Gm, {std::string(god ? "set god true" : "set god false")});
             ASSERT_EQ(bot.lastCode(), 0);
         }},
        {"the server's setting", [](Bot&, bool god) { settings().DebugCfg.OPEN_ALL_SYS = god; }},
    };
    for (const auto& [way, make] : ways) {
        SCOPED_TRACE(way);
        const std::unique_ptr<Bot> bot = newcomer();
        server::Player& p = bot->player();
        // Past the opening, whose end opens the first buildings and starts the first guides.
        arrange([&] { p.announce(server::OpeningEnded{}); });
        const auto levels = [&] {
            std::vector<int64_t> held;
            for (const int id : SlgBuildOpenConfig.getIds()) held.push_back(p.holds({E_ROLE_ATTR_TYPE::BUILDING, id / 10}));
            return held;
        };
        const auto opened = [&] {
            std::set<int> ids;
            for (const int id : bot->ask(cmd::FuncList, {0}).func_list) ids.insert(id);
            for (const int id : bot->ask(cmd::FuncBuild, {0}).func_list) ids.insert(id);
            return ids;
        };
        const std::vector<int64_t> plots = levels();
        std::set<int> functions = opened();
        const size_t guides = bot->pushes(cmd::GuideCanTri).size();
        ASSERT_FALSE(functions.contains(kGroupBuy));
        for (const Closed& request : requests) {
            bot->ask(Command<CodeReply>(request.command.id), request.payload);
            EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen) << request.what;
        }

        make(*bot, true);
        EXPECT_TRUE(bot->ask(cmd::IsGod, {0}).flag);
        for (const Closed& request : requests) {
            bot->ask(Command<CodeReply>(request.command.id), request.payload);
            EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << request.what;
        }
        // The server opens a function of its own accord, which raises the plots whose functions are open.
        arrange([&] { server::openFunction(p, kGroupBuy); });
        functions.insert(kGroupBuy);
        passTime(3);
        EXPECT_EQ(levels(), plots) << "no plot rises";
        EXPECT_EQ(opened(), functions) << "nothing else opens";
        EXPECT_EQ(bot->pushes(cmd::GuideCanTri).size(), guides) << "no guide starts";

        make(*bot, false);
        EXPECT_FALSE(bot->ask(cmd::IsGod, {0}).flag);
        for (const Closed& request : requests) {
            bot->ask(Command<CodeReply>(request.command.id), request.payload);
            EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen) << request.what << ", once the god is unmade";
        }
    }
}

/// Functions of every kind, beside the shipped ones, that a young account stands before: met is the cave at level 1,
/// unmet at 99.
struct OpeningRule : Journey {
    OpeningRule() : Journey("") {
        GameSystemConfig.substitute(files().read(GameSystemConfig.file()).value() + R"(
{"id": 990001, "condition": [[21, 1, 1]]}
{"id": 990002, "condition": [[21, 1, 99]]}
{"id": 990003, "pre_sys_id": 990002}
{"id": 990004, "condition": [[21, 1, 1]], "pre_sys_id": 990001}
{"id": 990005, "from_server": 1, "condition": [[21, 1, 99]]}
{"id": 990006, "from_server": 1, "condition": [[21, 1, 99]]}
{"id": 990007, "from_server": 2, "condition": [[21, 1, 1]]}
{"id": 990008, "from_server": 2, "condition": [[21, 1, 99]]}
{"id": 990009, "from_server": 2, "condition": [[21, 1, 99]]}
{"id": 990010, "from_server": 2, "pre_sys_id": 990002})");
        login("novice");
    }
};

/// The client's check before a screen sends, and the server's below the request, give the same answer for each way a
/// function stands; an activation whose conditions hold is reachable on both, and nothing else that is closed is.
TEST_F(OpeningRule, TheClientAndTheServerAgreeOnEveryWayAFunctionStands) {
    struct Case {
        int id;
        const char* stands;
        bool listed;
        bool open;
        /// What the client's `reachable` hears: true for open, false for an activation that waits for its payment.
        std::optional<bool> reachable;
        Opening serverSays;
    };
    const std::vector<Case> cases = {
        {990001, "opened by the client, met", false, true, true, Opening::Open},
        {990002, "opened by the client, unmet", false, false, std::nullopt, Opening::Unmet},
        {990003, "its pre-function closed", false, false, std::nullopt, Opening::WaitsForPreFunction},
        {990004, "its pre-function open", false, true, true, Opening::Open},
        {990005, "listed by the server, its conditions unmet", true, true, true, Opening::Open},
        {990006, "opened by the server, not listed", false, false, std::nullopt, Opening::Unmet},
        {990007, "an activation met and unpaid", false, false, false, Opening::Due},
        {990008, "an activation unmet", false, false, std::nullopt, Opening::Unmet},
        {990009, "an activation paid", true, true, true, Opening::Open},
        {990010, "an activation behind a closed function", false, false, std::nullopt, Opening::WaitsForPreFunction},
        {990099, "no row", false, false, std::nullopt, Opening::Unknown},
    };
    arrange([&] {
        for (const Case& c : cases)
            if (c.listed) server::openFunction(me(), c.id);
    });
    Game.gameSystemCom->onSystemStateUpdate();
    const ExpectedFindings missing{"unresolved table row", {"GameSystemConfig 990099"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stands);
        std::optional<bool> heard;
        EXPECT_EQ(Game.gameSystemCom->checkSystemOpenBySysId(c.id, false, {this, [&](bool open) { heard = open; }}),
                  c.open);
        EXPECT_EQ(Game.gameSystemCom->isOpenBySystemId(c.id), c.open);
        EXPECT_EQ(heard, c.reachable);
        EXPECT_EQ(server::isFunctionOpen(me(), c.id), c.open);
        EXPECT_EQ(server::openingOf(me(), c.id), c.serverSays);
    }
}

}  // namespace
