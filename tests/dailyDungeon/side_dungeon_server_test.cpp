/*
 * Sends the daily dungeon groups and the monster dungeon protocol requests through a Bot on the
 * "demo" account, then compares the reply codes and pushes with that player's state on the server.
 * Tests change the state inside arrange(), act through the bot, and read the result from either
 * side. Because the accessors return references to the live state, a value written in arrange() is
 * what the next request meets. passDay() moves the world to the next day, when the counts are
 * renewed.
 */
#include "config/DailyDungeonConfig.h"
#include "config/VipOrCave.h"
#include "protocol/daily_dungeon.h"
#include "protocol/monster_dup.h"
#include "server/features/daily_dungeon.h"
#include "server/features/deploy.h"
#include "server/features/monster_dungeon.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

constexpr int kSweepTicket = 10032;

/// The side dungeons' rules, asked over the protocol by the mid-game account's own second session.
class SideDungeonServer : public Journey {
protected:
    // The server belongs to the Journey base, which is constructed before the members, so the bot
    // can connect to it here.
    SideDungeonServer() : bot(server, "demo") {}
    server::DailyDungeons& daily() { return bot.player().state<server::DailyDungeons>(); }
    server::MonsterDungeon& monster() { return bot.player().state<server::MonsterDungeon>(); }

    Bot bot;
};

TEST_F(SideDungeonServer, TodaysGroupsComeWithTheirCountsAndTomorrowsWithout) {
    const s2c_daily_dup_data data = bot.ask(cmd::DailyDupData, {0});
    // Both lists may be absent from a reply, so this stops the test before the loop dereferences
    // them.
    ASSERT_TRUE(data.daily_dup_info && data.dup_ids_tmr);
    ASSERT_FALSE(data.daily_dup_info->empty());
    for (const DailyDupInfo& group : *data.daily_dup_info) {
        // Two is the allowance with nothing used and nothing bought; the purchase test builds on
        // the same base.
        EXPECT_EQ(group.left_time, 2) << group.id;
        EXPECT_EQ(std::ranges::count(*data.dup_ids_tmr, group.id), 0) << "open today is not tomorrow's";
    }
}

TEST_F(SideDungeonServer, RefusesWhatTheGroupsStandingDoesNotAllow) {
    // Below both levels that allow a skipped fight, which the mid-game account's VIP level reaches.
    const VipOrCave skip = VipOrCave::ofParam(Perk::kDailyDungeonSkip);
    arrange([&] {
        // Uses up both challenges of group 1004, which the two "without challenges" cases need.
        // Group 1003 stays unused, so its refusals come from the difficulty or the missing perk.
        daily().used[1004] = 2;
        // One below each threshold, because reaching the VIP level or the cave level could allow
        // the skip and hide the refusal.
        server::setValue(bot.player(), {E_ROLE_ATTR::VIP, skip.vip - 1});
        setHolding({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), skip.caveLevel - 1});
    });
    // In a daily challenge the payload starts with 1 for a real fight or 0 for a skipped one, then
    // the group and the difficulty. Group 1003 has passed difficulty 2, so 3 is next, 4 is locked
    // and 11 does not exist. Skipping 3 is refused for the perk, and sweeping 3 because it is not
    // passed yet.
    const struct {
        const char* what;
        AnyCommand command;
        Payload payload;
        int code;
    } cases[] = {
        {"a group closed today", cmd::DailyDupChallenge, {1, 1001, 1, 0}, ResultCode::NotOpen},
        {"a difficulty beyond the next", cmd::DailyDupChallenge, {1, 1003, 4, 0}, DungeonCode::SectionLocked},
        {"a difficulty of no section", cmd::DailyDupChallenge, {1, 1003, 11, 0}, DungeonCode::NoSuchSection},
        {"a skipped fight of an unpassed difficulty", cmd::DailyDupChallenge, {0, 1003, 3, 0}, ResultCode::PerkLocked},
        {"a fight without challenges", cmd::DailyDupChallenge, {1, 1004, 1, 0}, DungeonCode::NoChallengeLeft},
        {"a sweep of an unpassed difficulty", cmd::DailyDupWipeOut, {1003, 3}, DungeonCode::SectionLocked},
        {"a sweep without challenges", cmd::DailyDupWipeOut, {1004, 1}, DungeonCode::NoChallengeLeft},
        {"a floor out of order", cmd::MonsterDupFight, {1, 5, 0}, DungeonCode::SectionLocked},
        {"a sweep of a floor not the highest passed", cmd::MonsterDupSweep, {1}, DungeonCode::SectionLocked},
    };
    for (const auto& each : cases) {
        // The commands have different reply types. Rebuilding each from its id with a plain code
        // reply lets one loop send them all.
        bot.ask(Command<CodeReply>(each.command.id), each.payload);
        EXPECT_EQ(bot.lastCode(), each.code) << each.what;
    }
    // A refusal must leave no trace: the progress is still 2 and no challenge of the group was
    // spent.
    EXPECT_EQ(daily().passed[1003], 2);
    EXPECT_EQ(daily().used[1003], 0);
}

TEST_F(SideDungeonServer, BuysStopAtTheVipAllowanceAndEachPushesTheGroup) {
    // Enough money that the loop ends at the allowance and not at an empty purse.
    arrange([&] { bot.player().grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 1000}}); });
    int bought = 0;
    // The bound ends the loop even if the server keeps accepting; the last code would then be 0
    // and the next check would fail.
    while (bought < 20) {
        bot.ask(cmd::DailyDupAddTimes, {1003});
        if (bot.lastCode() != 0) break;
        ++bought;
    }
    EXPECT_EQ(bot.lastCode(), DungeonCode::NoResetLeft);
    EXPECT_GE(bought, 1);
    EXPECT_EQ(daily().bought[1003], bought);
    ASSERT_FALSE(bot.pushes(cmd::DailyDupUpdate).empty());
    // The latest push counts the purchases on top of the base: after three of them it says 2 + 3 =
    // 5.
    EXPECT_EQ(bot.pushes(cmd::DailyDupUpdate).back().daily_dup->left_time, 2 + bought);
}

TEST_F(SideDungeonServer, ASweepSpendsATicketAndOneOfTheDaysThree) {
    arrange([&] { bot.player().grant({AttrTriple::item(kSweepTicket, 0)}); });
    // Read after the arrangement, so the check below is on the difference of one ticket and not on
    // a fixed stock.
    const int64_t tickets = bot.player().holds(AttrTriple::item(kSweepTicket));
    const s2c_dungeon_wipe_out reply = bot.ask(cmd::MonsterDupSweep, {2});
    ASSERT_EQ(bot.lastCode(), 0);
    EXPECT_FALSE(reply.awards.empty());
    EXPECT_EQ(bot.player().holds(AttrTriple::item(kSweepTicket)), tickets - 1);
    // fast_times counts the sweeps that are left, from three down, so one sweep leaves 2 and a
    // value of 0 means refusal.
    EXPECT_EQ(monster().fast_times, 2);
    ASSERT_FALSE(bot.pushes(cmd::MonsterDupData).empty());
    EXPECT_EQ(bot.pushes(cmd::MonsterDupData).back().fast_times, 2);
    arrange([&] { monster().fast_times = 0; });
    bot.ask(cmd::MonsterDupSweep, {2});
    EXPECT_EQ(bot.lastCode(), DungeonCode::NoChallengeLeft);
    passDay();
    EXPECT_EQ(monster().fast_times, server::kMonsterDungeonSweeps);
}

TEST_F(SideDungeonServer, MidnightTellsAPlayerWhoStaysOnlineTheRenewedChallengesOfBothSideDungeons) {
    arrange([&] {
        // Exhausts every configured group, because the groups open after midnight need not be
        // those open now.
        for (const DailyDungeonRow& row : DailyDungeonConfig) daily().used[row.id] = 2;
        monster().fast_times = 0;
    });
    passDay();
    // These lists arrived unasked. They are copied before the request below, whose answer is then
    // compared with the last of them.
    const std::vector<s2c_daily_dup_data> lists = bot.pushes(cmd::DailyDupData);
    ASSERT_FALSE(lists.empty());
    ASSERT_TRUE(lists.back().daily_dup_info && lists.back().dup_ids_tmr);
    EXPECT_FALSE(lists.back().daily_dup_info->empty());
    for (const DailyDupInfo& group : *lists.back().daily_dup_info) EXPECT_EQ(group.left_time, 2) << group.id;
    // Keeps the order of the reply, so the comparison covers the sequence of the groups as well as
    // their ids.
    const auto idsOf = [](const s2c_daily_dup_data& data) {
        std::vector<int> ids;
        for (const DailyDupInfo& group : *data.daily_dup_info) ids.push_back(group.id);
        return ids;
    };
    EXPECT_EQ(idsOf(lists.back()), idsOf(bot.ask(cmd::DailyDupData, {0}))) << "the new day's own groups";
    ASSERT_FALSE(bot.pushes(cmd::MonsterDupData).empty());
    EXPECT_EQ(bot.pushes(cmd::MonsterDupData).back().fast_times, server::kMonsterDungeonSweeps);
}

}  // namespace
