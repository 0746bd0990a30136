#include "protocol/activity.h"
#include "protocol/daily_sign.h"
#include "protocol/seven_day.h"
#include "server/features/seven_day.h"
#include "server/features/sign_in.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

using SevenDayServer = Journey;

TEST_F(SevenDayServer, PointAwardsNeedTheirScoreTodaysSetAndOneClaim) {
    Bot rival(server, "rival2");
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).point, 0);
    rival.ask(cmd::SevenDayAward, {1});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NotEnoughPoints);

    server::addSevenDayPoints(rival.player(), 25);
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).point, 25);
    rival.ask(cmd::SevenDayAward, {2});
    EXPECT_EQ(rival.lastCode(), 0);
    rival.ask(cmd::SevenDayAward, {2});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::AlreadyClaimed);
    rival.ask(cmd::SevenDayAward, {3});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NotEnoughPoints);
    rival.ask(cmd::SevenDayAward, {101});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NoSuchAward) << "the second week's awards are not today's";
    rival.ask(cmd::SevenDayAward, {999});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NoSuchAward);
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).got_list, (std::vector<int>{2}));
}

TEST_F(SevenDayServer, TheEventEndsAfterItsFourteenthDay) {
    Bot rival(server, "rival2");
    server::addSevenDayPoints(rival.player(), 10);
    passTime(14 * server::World::kSecondsPerDay);
    EXPECT_EQ(server::openDayOf(server.world()), 15);
    server::addSevenDayPoints(rival.player(), 50);
    const s2c_seven_day_data data = rival.ask(cmd::SevenDayData, {0});
    EXPECT_EQ(data.open_date, 15);
    EXPECT_EQ(data.point, 10) << "no points are counted once the event is over";
    rival.ask(cmd::SevenDayAward, {1});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::EventOver);
}

TEST_F(SevenDayServer, TheMonthlySignGivesASecondClaimOnlyAfterARecharge) {
    Bot rival(server, "rival2");
    const s2c_daily_sign before = rival.ask(cmd::DailySignInfo, {0});
    EXPECT_EQ(before.got_award, 0);
    rival.ask(cmd::DailySignGet, {0});
    EXPECT_EQ(rival.lastCode(), 0);
    ASSERT_FALSE(rival.pushes(cmd::DailySignInfo).empty()) << "the new state comes before the reply";
    EXPECT_EQ(rival.pushes(cmd::DailySignInfo).back().got_award, 1);
    rival.ask(cmd::DailySignGet, {0});
    EXPECT_EQ(rival.lastCode(), DailySignCode::NeedsRecharge);
    EXPECT_EQ(rival.ask(cmd::DailySignInfo, {0}).got_award, 1);
}

TEST_F(SevenDayServer, ALoginDayIsClaimedOnceItIsReached) {
    Bot rival(server, "rival2");
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 2});
    EXPECT_EQ(rival.lastCode(), ActivityCode::NotClaimable);
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 1});
    EXPECT_EQ(rival.lastCode(), 0);
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 1});
    EXPECT_EQ(rival.lastCode(), ActivityCode::NotClaimable);
    const s2c_activity_info info = rival.ask(cmd::ActivityInfo, {0});
    EXPECT_EQ(info.sign, "1");
    EXPECT_EQ(info.login, 1);
}

}  // namespace
