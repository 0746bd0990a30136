/*
 * Puts the server's rules for the event, its goods, the monthly sign and the login days to the
 * test with bare requests from bots, without going through the client's pages. A bot sends a
 * request with ask, and lastCode then gives the result of that latest request, so it has to be
 * read before the next one is sent. Refusals are followed by a fresh read of the data where the
 * test must show that nothing changed. Time is moved for the whole world, and a bot made
 * afterwards starts on the new day.
 */
#include "protocol/activity.h"
#include "protocol/daily_sign.h"
#include "protocol/seven_day.h"
#include "protocol/shop.h"
#include "server/features/seven_day.h"
#include "server/features/sign_in.h"
#include "support/Bot.h"
#include "support/Journey.h"

namespace {

using SevenDayServer = Journey;

TEST_F(SevenDayServer, PointAwardsNeedTheirScoreTodaysSetAndOneClaim) {
    // A new name starts with no points, so the score is wholly in the test's hands.
    Bot rival(server, "rival2");
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).point, 0);
    rival.ask(cmd::SevenDayAward, {1});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NotEnoughPoints);

    // 25 points are enough for award 2 and too few for award 3, which gives one claim of each
    // kind.
    server::addSevenDayPoints(rival.player(), 25);
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).point, 25);
    rival.ask(cmd::SevenDayAward, {2});
    EXPECT_EQ(rival.lastCode(), 0);
    rival.ask(cmd::SevenDayAward, {2});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::AlreadyClaimed);
    rival.ask(cmd::SevenDayAward, {3});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NotEnoughPoints);
    // An award outside today's set gets the same code as 999, an id of no award at all.
    rival.ask(cmd::SevenDayAward, {101});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NoSuchAward) << "the second week's awards are not today's";
    rival.ask(cmd::SevenDayAward, {999});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::NoSuchAward);
    // Five of the six claims were refused, and none of those left a trace in the list.
    EXPECT_EQ(rival.ask(cmd::SevenDayData, {0}).got_list, (std::vector<int>{2}));
}

TEST_F(SevenDayServer, TheEventEndsAfterItsFourteenthDay) {
    Bot rival(server, "rival2");
    server::addSevenDayPoints(rival.player(), 10);
    passTime(14 * server::World::kSecondsPerDay);
    EXPECT_EQ(server::openDayOf(server.world()), 15);
    // Without the end of the event this would make 60 points.
    server::addSevenDayPoints(rival.player(), 50);
    const s2c_seven_day_data data = rival.ask(cmd::SevenDayData, {0});
    EXPECT_EQ(data.open_date, 15);
    EXPECT_EQ(data.point, 10) << "no points are counted once the event is over";
    // The 10 points earned in time are enough for award 1, so the code comes from the day and not
    // from the score.
    rival.ask(cmd::SevenDayAward, {1});
    EXPECT_EQ(rival.lastCode(), SevenDayCode::EventOver);
}

/// A day's activities and its discounted goods open with their day of the event, in the second week again day by day,
/// and close after the fourteenth: on no other day is a content listed or claimed, and none of its points earned, nor
/// the goods sold at their price. Each day asks with a rival of its own, so that no limit counts across the days.
TEST_F(SevenDayServer, ADaysActivitiesAndGoodsOpenOnlyFromItsDayInTheEventsWeek) {
    // The first goals of the first three days, and the goods of days 1, 2, 3 and 7.
    constexpr int kActivities[] = {41, 42, 43};
    constexpr int kGoods[] = {1015, 1016, 1017, 1021};
    constexpr int kSecondDayGoal = 4201;  // five attendants, which every rival has
    const struct {
        int day;
        std::set<int> activities;
        std::set<int> goods;
    } cases[] = {
        {1, {41}, {1015}},
        {2, {41, 42}, {1015, 1016}},
        {3, {41, 42, 43}, {1015, 1016, 1017}},
        {7, {41, 42, 43}, {1015, 1016, 1017, 1021}},
        {8, {41}, {1015}},
        {9, {41, 42}, {1015, 1016}},
        {14, {41, 42, 43}, {1015, 1016, 1017, 1021}},
        {15, {}, {}},
    };
    int rival = 0;
    for (const auto& [day, activities, goods] : cases) {
        SCOPED_TRACE(day);
        // Passes just the days missing from the last case, for example four from day 3 to day 7.
        // The cases must therefore stand in rising order of days.
        passTime(double(day - server::openDayOf(server.world())) * server::World::kSecondsPerDay);
        ASSERT_EQ(server::openDayOf(server.world()), day);
        Bot bot(server, "rival" + std::to_string(++rival));
        // Enough diamonds for the goods, so that a refused purchase speaks of the sale and not of
        // the price.
        bot.player().grant({{E_CURRENCY_ATTR::DIAMOND, 10000}});

        std::set<int> listed;
        for (const ActContent& record : bot.ask(cmd::ActivityInfo, {0}).info) {
            // The reply may list other activities as well; those outside the three are left out of
            // the comparison.
            if (std::ranges::find(kActivities, record.id) != std::end(kActivities)) listed.insert(record.id);
        }
        EXPECT_EQ(listed, activities);
        // Read before the claim, since the rival may already have points. The difference is then
        // the goal's own 5, or 0 when it is closed.
        const int points = bot.ask(cmd::SevenDayData, {0}).point;
        bot.ask(cmd::ActivityReward, {kSecondDayGoal, "", 0});
        // The goal belongs to activity 42 and opens with it: from day 2, closed again on day 8,
        // and open once more from day 9.
        const bool second = activities.contains(42);
        EXPECT_EQ(bot.lastCode(), second ? 0 : ActivityCode::NoSuchContent);
        EXPECT_EQ(bot.ask(cmd::SevenDayData, {0}).point, points + (second ? 5 : 0));

        for (const int id : kGoods) {
            bot.ask(cmd::ShopBuy, {0, id, 1});
            // Goods outside their days are refused as not on sale, not sold at another price.
            EXPECT_EQ(bot.lastCode(), goods.contains(id) ? 0 : ShopCode::NotOnSale) << id;
        }
    }
}

TEST_F(SevenDayServer, TheMonthlySignGivesASecondClaimOnlyAfterARecharge) {
    Bot rival(server, "rival2");
    const s2c_daily_sign before = rival.ask(cmd::DailySignInfo, {0});
    EXPECT_EQ(before.got_award, 0);
    // The first claim of the day needs no recharge.
    rival.ask(cmd::DailySignGet, {0});
    EXPECT_EQ(rival.lastCode(), 0);
    ASSERT_FALSE(rival.pushes(cmd::DailySignInfo).empty()) << "the new state comes before the reply";
    EXPECT_EQ(rival.pushes(cmd::DailySignInfo).back().got_award, 1);
    rival.ask(cmd::DailySignGet, {0});
    // The rival has not recharged, so the second claim fails and the count read afterwards is
    // still 1.
    EXPECT_EQ(rival.lastCode(), DailySignCode::NeedsRecharge);
    EXPECT_EQ(rival.ask(cmd::DailySignInfo, {0}).got_award, 1);
}

TEST_F(SevenDayServer, ALoginDayIsClaimedOnceItIsReached) {
    Bot rival(server, "rival2");
    // The last field is the login day. A new account has logged in on one day, so day 2 is not
    // reached yet.
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 2});
    EXPECT_EQ(rival.lastCode(), ActivityCode::NotClaimable);
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 1});
    EXPECT_EQ(rival.lastCode(), 0);
    rival.ask(cmd::ActivityReward, {server::kLoginDaysContent, "", 1});
    // A day already claimed gets the same code as a day not yet reached.
    EXPECT_EQ(rival.lastCode(), ActivityCode::NotClaimable);
    const s2c_activity_info info = rival.ask(cmd::ActivityInfo, {0});
    // The claimed days come as text, while the number of login days is a plain count.
    EXPECT_EQ(info.sign, "1");
    EXPECT_EQ(info.login, 1);
}

}  // namespace
