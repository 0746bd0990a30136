// The activities' requests wait for a screen that offers them: the hub, the welfare hub, the seven-day event, the
// group buy, a HUD entry's gift offer; what only its own rule offers, such as the wheel, waits for that rule alone.
#include <set>

#include "config/ActivityScreens.h"
#include "config/MealWindows.h"
#include "engine/platform/Files.h"
#include "protocol/activity.h"
#include "protocol/daily_sign.h"
#include "protocol/dungeon.h"
#include "protocol/ghost_dup.h"
#include "protocol/monster_dup.h"
#include "protocol/player.h"
#include "protocol/seven_day.h"
#include "protocol/slg.h"
#include "server/features/game_system.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"

namespace {

constexpr int kFourPickOne = 20016;
constexpr int kExchangeKind = 25;
constexpr int kWheelKind = 12;
constexpr int kPickPreviewKind = 26;
constexpr int kPickActiveKind = 27;

struct ActivityOpenings : Journey {
    ActivityOpenings() : Journey("") {}

    /// A new role, with its cave at the first level and none of the activities' screens open.
    std::unique_ptr<Bot> newcomer() { return newRole(server, ++newcomers_, Gender::Male); }

    int newcomers_ = 0;
};

/// The request that the content's screen sends for it, by its kind.
std::pair<int, Payload> requestOf(const ActivityContentRow& content) {
    if (content.id == kMealContent) return {cmd::ManaClaim.id, {content.id, 1}};
    switch (content.type) {
        case kExchangeKind: return {cmd::ActivityExchange.id, {content.id, int64_t(1)}};
        case kWheelKind: return {cmd::WheelDraw.id, {content.id}};
        case kVipBowlKind: return {cmd::VipBowlCast.id, {content.id}};
        case kRechargeBowlKind: return {cmd::RechargeBowlCast.id, {content.id}};
        case kPickPreviewKind:
        case kPickActiveKind: return {cmd::ActivityPick.id, {content.id, 0}};
        default: return {cmd::ActivityReward.id, {content.id, "", 0}};
    }
}

bool anyOpen(server::Player& player, const std::vector<int>& screens) {
    return std::ranges::any_of(screens, [&](int system) { return server::isFunctionOpen(player, system); });
}

/// Every kind of content in the tables, each by the request its screen sends and the screens that offer it: refused
/// to a newcomer for whom none has opened, and past that gate once the last of them has (the dungeon's for the elite
/// stars' awards, the seven-day login's for the login days); one that no screen stands in front of is never refused
/// for it.
TEST_F(ActivityOpenings, EachContentsRequestWaitsForAScreenThatOffersIt) {
    std::set<std::pair<int, std::vector<int>>> tried;
    std::set<std::vector<int>> screenSets;
    for (const ActivityContentRow& content : ActivityContentConfig) {
        if (!ActivityConfig.contains(content.activity_id)) continue;
        const std::vector<int> screens = screensOffering(content);
        const auto [command, payload] = requestOf(content);
        if (!tried.emplace(command, screens).second) continue;
        screenSets.insert(screens);
        SCOPED_TRACE(formatText("content %d, request %d", content.id, command));
        const std::unique_ptr<Bot> bot = newcomer();
        ASSERT_FALSE(anyOpen(bot->player(), screens));
        bot->ask(Command<CodeReply>(command), payload);
        if (screens.empty()) {
            EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << "offered by its own rule";
            continue;
        }
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
        raiseToOpen(bot->player(), {screens.back()});
        bot->ask(Command<CodeReply>(command), payload);
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << "a screen that offers it is open";
    }
    // The hub, the welfare hub, the seven-day event, the group buy, a gift offer, the two ways to the elite stars'
    // awards and to the login days, and the wheel, which stands behind none.
    EXPECT_GE(screenSets.size(), 8u);
    EXPECT_TRUE(screenSets.contains(std::vector<int>{}));
}

/// The activity's own requests, the read mark, the growth fund and an investment day, wait for its screens as well.
TEST_F(ActivityOpenings, AnActivitysOwnRequestsWaitForItsScreens) {
    std::set<std::vector<int>> tried;
    std::vector<std::tuple<int, Payload, std::vector<int>>> requests = {
        {cmd::ActivityFund.id, {0}, screensOffering(ActivityConfig.at(9003))},
        {cmd::ActivityInvestmentAward.id, {1}, screensOffering(ActivityConfig.at(22))},
    };
    for (const ActivityRow& activity : ActivityConfig) {
        const std::vector<int> screens = screensOffering(activity);
        if (!screens.empty() && tried.insert(screens).second) {
            requests.emplace_back(cmd::ActivityRead.id, Payload{activity.id}, screens);
        }
    }
    for (const auto& [command, payload, screens] : requests) {
        SCOPED_TRACE(command);
        const std::unique_ptr<Bot> bot = newcomer();
        bot->ask(Command<CodeReply>(command), payload);
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
        raiseToOpen(bot->player(), {screens.front()});
        bot->ask(Command<CodeReply>(command), payload);
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen);
    }
}

/// The four-pick-one is listed by its own rule, its screen's opening, and its requests are refused by the same: a
/// newcomer neither sees it nor picks, and once the hub opens it does both.
TEST_F(ActivityOpenings, TheFourPickOneIsHiddenAndRefusedByOneRule) {
    const ActivityRow& activity = ActivityConfig.at(kFourPickOne);
    const ActivityContentRow& content = ActivityContentConfig.at(activity.content.front());
    const auto listed = [](Bot& bot) {
        const s2c_activity_info list = bot.ask(cmd::ActivityInfo, {0});
        return std::ranges::any_of(list.info, [](const ActContent& record) { return record.id == kFourPickOne; });
    };
    const std::unique_ptr<Bot> bot = newcomer();
    EXPECT_FALSE(listed(*bot));
    for (const int contentId : {0, content.id}) {
        bot->ask(cmd::ActivityPick, {contentId, 0});
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen) << contentId;
    }
    raiseToOpen(bot->player(), {screensOffering(activity).front()});
    EXPECT_TRUE(listed(*bot));
    bot->ask(cmd::ActivityPick, {content.id, content.param.front()});
    EXPECT_EQ(bot->lastCode(), 0);
    EXPECT_EQ(bot->ask(cmd::ActivityPick, {0, 0}).att_tid, content.param.front());
}

// An activity of dates is listed from its start to its end: the chests' week, which follows the four-pick-one, once its
// week has come.
TEST_F(ActivityOpenings, AnActivityOfDatesIsListedFromItsStart) {
    constexpr int kChestWeek = 1604;
    const std::unique_ptr<Bot> bot = newcomer();
    const auto listed = [&] {
        const s2c_activity_info list = bot->ask(cmd::ActivityInfo, {0});
        return std::ranges::any_of(list.info, [](const ActContent& record) { return record.id == kChestWeek; });
    };
    const ActivityRow& week = ActivityConfig.at(kChestWeek);
    ASSERT_EQ(week.time_type, 1);
    ASSERT_GT(week.start_time, server.world().now());
    EXPECT_FALSE(listed());
    std::string rows = files().read(ActivityConfig.file()).value();
    const std::string dates = formatText(R"("start_time": %s, "end_time": %s)", week.start_time, week.end_time);
    ASSERT_NE(rows.find(dates), std::string::npos);
    rows.replace(rows.find(dates), dates.size(),
                 formatText(R"("start_time": %s, "end_time": %s)", server.world().now() - 1, week.end_time));
    ActivityConfig.substitute(rows);
    EXPECT_TRUE(listed());
}

/// The requests of the event screens that stand behind one function each: the seven-day event's point awards, the
/// welfare hub's monthly sign-in, the ghost tower and the treasure cave. What the login asks of them is left open.
TEST_F(ActivityOpenings, TheEventScreensRequestsWaitForTheirFunctions) {
    const std::vector<std::pair<AnyCommand, SystemGate>> behind = {
        {cmd::SevenDayAward, E_SYSTEM_TYPE::SEVENDAY},         {cmd::DailySignInfo, E_SYSTEM_TYPE::WELFARE},
        {cmd::DailySignGet, E_SYSTEM_TYPE::WELFARE},           {cmd::GhostDupStart, E_SYSTEM_TYPE::GHOST_DUP},
        {cmd::GhostDupList, E_SYSTEM_TYPE::GHOST_DUP},         {cmd::GhostDupDeploy, E_SYSTEM_TYPE::GHOST_DUP},
        {cmd::GhostDupBattle, E_SYSTEM_TYPE::GHOST_DUP},       {cmd::GhostDupRelive, E_SYSTEM_TYPE::GHOST_DUP},
        {cmd::GhostDupBox, E_SYSTEM_TYPE::GHOST_DUP},          {cmd::GhostDupDrawData, E_SYSTEM_TYPE::GHOST_DUP},
        {cmd::GhostDupDraw, E_SYSTEM_TYPE::GHOST_DUP},         {cmd::GhostDupFirstPass, E_SYSTEM_TYPE::GHOST_DUP},
        {cmd::GhostDupReset, E_SYSTEM_TYPE::GHOST_DUP},        {cmd::MonsterDupFight, E_SYSTEM_TYPE::MONSTER_II_DUP},
        {cmd::MonsterDupSweep, E_SYSTEM_TYPE::MONSTER_II_DUP},
    };
    for (const auto& [command, gate] : behind) {
        SCOPED_TRACE(command.id);
        const std::unique_ptr<Bot> bot = newcomer();
        bot->ask(Command<CodeReply>(command.id));
        EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
        raiseToOpen(bot->player(), {gate});
        bot->ask(Command<CodeReply>(command.id));
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen);
    }
    const std::vector<AnyCommand> loginReads = {cmd::SevenDayData, cmd::GhostDupData, cmd::MonsterDupData,
                                                cmd::ActivityInfo};
    for (const AnyCommand& read : loginReads) {
        const std::unique_ptr<Bot> bot = newcomer();
        bot->ask(Command<CodeReply>(read.id));
        EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << "asked at login: " << read.id;
    }
}

/// The monster compass belongs to the search, whose track on the HUD waits for its opening; the mine compass only
/// for the world map's.
TEST_F(ActivityOpenings, TheMonsterCompassWaitsForTheSearch) {
    const std::unique_ptr<Bot> bot = newcomer();
    raiseToOpen(bot->player(), {E_SYSTEM_ID::SLG_MAP});
    ASSERT_FALSE(server::isFunctionOpen(bot->player(), toInt(E_SYSTEM_TYPE::SLG_XUNFANG)));
    constexpr int kAnyMonster = 1;
    bot->ask(cmd::SlgUseLuoPan, {kAnyMonster});
    EXPECT_EQ(bot->lastCode(), ResultCode::NotOpen);
    bot->ask(cmd::SlgUseLuoPan, {0});
    EXPECT_NE(bot->lastCode(), ResultCode::NotOpen) << "the mine compass";
    raiseToOpen(bot->player(), {E_SYSTEM_TYPE::SLG_XUNFANG});
    bot->ask(cmd::SlgUseLuoPan, {kAnyMonster});
    EXPECT_NE(bot->lastCode(), ResultCode::NotOpen);
}

}  // namespace
