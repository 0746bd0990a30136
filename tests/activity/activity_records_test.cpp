/*
 * Hands activity records straight to the client's activity store and checks what it derives from
 * them: which contents are new, settled, open or red, how they sort, and what period they show.
 * The fixture pins the clock and swaps in small config tables, because nearly every answer joins a
 * record with its config row and the current time. Records enter as a full list or as an update,
 * and the answers are read from the store or from the controller that owns it. Tests about periods
 * replace the tables again and set the server's opening time before they ask. The last tests cover
 * the store's other data: sign-in, meal windows, investment and bowls.
 */
#include <climits>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/CornucopiaConfig.h"
#include "config/ShopConfig.h"
#include "data/LocalDB.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopDB.h"

namespace {

// The clock stands at this second in the whole fixture, so an end written as kNow + 10 is open,
// and one written as kNow has just expired.
constexpr int64_t kNow = 1741752000;
constexpr int64_t kDay = 86400;

// Leaves left_time at its default. A test that needs a remaining count builds the ActContent
// itself, as the one for activity 29 does.
ActContent record(int activity, int content, ActState state, int64_t progress = 0, int64_t expire = 0) {
    return {.id = activity, .content_id = content, .state = state, .progress = progress, .expire_time = expire};
}

struct ActivityRecords : GameTest {
    ActivityRecords() {
        // Set before a record is stored, since the refresh compares each expire_time with this
        // clock.
        TimeUtil.setCurTimeStamp(double(kNow));
        // The order column is what the tests lean on: activity 2 comes first, then 10, then 1, so
        // neither the ids nor the row positions give the walking order away.
        ActivityConfig.substitute(
            R"({"id": 1, "name": "A", "content": [101, 102, 103], "type": 1, "show": 1, "order": 3}
{"id": 2, "name": "B", "content": [201], "type": 1, "show": 1, "order": 1}
{"id": 10, "name": "公告", "content": [1001], "type": 1, "show": 1, "order": 2}
{"id": 29, "name": "补给", "content": [2901], "type": 1, "show": 1, "order": 4}
{"id": 9999, "name": "特惠", "content": [999901, 999902], "type": 0, "show": 0, "time_type": 3}
{"id": 30, "name": "兑换", "content": [3001, 3002], "type": 1, "show": 1, "order": 5}
{"id": 31, "name": "福利甲", "content": [3101], "type": 2, "show": 1, "order": 9}
{"id": 32, "name": "福利乙", "content": [3201], "type": 2, "show": 1, "order": 8}
{"id": 40, "name": "四选一", "content": [4001, 4002], "type": 1, "show": 1, "order": 6})");
        // Content 102 has order 1 and 101 has order 2, the reverse of their ids, so a sort by id
        // would show. A buy_limit of 0, as on 201, means no limit. Content 3002 names 2402 in
        // ex_param and stays hidden until that attendant is chosen.
        ActivityContentConfig.substitute(R"({"id": 101, "activity_id": 1, "type": 1, "value": [5], "order": 2}
{"id": 102, "activity_id": 1, "type": 1, "value": [5], "order": 1}
{"id": 103, "activity_id": 1, "type": 9, "buy_limit": 2, "recharge_id": 13, "order": 3}
{"id": 201, "activity_id": 2, "type": 9, "buy_limit": 0, "recharge_id": 13}
{"id": 1001, "activity_id": 10, "type": 4}
{"id": 2901, "activity_id": 29, "type": 11}
{"id": 999901, "activity_id": 9999, "type": 9, "buy_limit": 1}
{"id": 999902, "activity_id": 9999, "type": 9, "buy_limit": 1}
{"id": 3001, "activity_id": 30, "type": 25, "param": [7, 10032, 2], "buy_limit": 3, "buy_limit_type": 1, "award": [[7, 10095, 1]]}
{"id": 3002, "activity_id": 30, "type": 25, "param": [7, 10032, 2], "ex_param": [2402], "award": [[7, 10095, 1]]}
{"id": 3101, "activity_id": 31, "type": 1, "value": [1]}
{"id": 3201, "activity_id": 32, "type": 1, "value": [1]}
{"id": 4001, "activity_id": 40, "type": 26, "param": [2402, 2505, 2408, 2412]}
{"id": 4002, "activity_id": 40, "type": 27, "param": [2402, 2505, 2408, 2412]})");
    }
    // The controller's own store, not a copy: what a test puts in here is what Game.actCom answers
    // from.
    ActivityDB& db = Game.actCom->getDB();
};

}  // namespace

TEST_F(ActivityRecords, ArrivingRecordsAreMarkedNewWhereTheyDifferAndAnUpdateKeepsTheRest) {
    db.setActLst({record(1, 101, ActState::Got, 1), record(1, 102, ActState::Got)});
    EXPECT_TRUE(db.getActContent(101)->isNew);
    // Both flags are cleared so that a mark seen after the update can only come from the update.
    db.clearNew(101);
    db.clearNew(102);

    // Record 101 repeats what is stored and stays unmarked, 102 moves its progress from 0 to 2,
    // and 201 was not held before.
    db.updateActLst(
        {record(1, 101, ActState::Got, 1), record(1, 102, ActState::Got, 2), record(2, 201, ActState::Got)});
    EXPECT_FALSE(db.getActContent(101)->isNew);
    EXPECT_TRUE(db.getActContent(102)->isNew);
    EXPECT_TRUE(db.getActContent(201)->isNew);
    // An update merges by content: the two held records are replaced in place and 201 is added,
    // which makes three.
    EXPECT_EQ(db.getActLst().size(), 3u);
    // Another end alone marks it too, so that a cell counting to the old end is built again.
    db.clearNew(101);
    db.updateActLst({record(1, 101, ActState::Got, 1, 2000000000)});
    EXPECT_TRUE(db.getActContent(101)->isNew);

    // A full list drops what it no longer holds.
    db.setActLst({record(1, 102, ActState::CanSubmit, 5)});
    EXPECT_EQ(db.getActContent(101), nullptr);
    // Record 102 differs from the stored one in state and progress, so even a full list marks it.
    EXPECT_TRUE(db.getActContent(102)->isNew);
    EXPECT_TRUE(db.checkActiveContenCanSubmit(1));
}

TEST_F(ActivityRecords, TheRefreshSettlesPacksDropsSpentOffersAndTakesTheFrontmostSpecialContent) {
    db.setActLst({
        record(1, 103, ActState::Got, 2),                  // sold out: finished
        record(2, 201, ActState::Got, 5),                  // no limit: stays buyable
        record(9999, 999901, ActState::Finish, 1),         // claimed: dropped
        record(9999, 999902, ActState::Got, 0, kNow - 1),  // expired: dropped
        record(40, 4001, ActState::Got),
        record(40, 4002, ActState::Got),
    });
    // The record arrives as Got, but its progress of 2 meets the buy_limit of 2, so the refresh
    // turns it to Finish.
    EXPECT_EQ(db.getActContent(103)->state, ActState::Finish);
    EXPECT_EQ(db.getActContent(201)->state, ActState::Got);
    EXPECT_EQ(db.getActContent(999901), nullptr);
    EXPECT_EQ(db.getActContent(999902), nullptr);
    // The first id is the content of type 26, the second the one of type 27. A side without a
    // record reads 0.
    EXPECT_EQ(db.getAttendantActContentId(), std::pair(4001, 4002));

    // A new period: the pack is offered again.
    db.updateActLst({record(1, 103, ActState::Finish, 1)});
    // The reverse settlement: progress 1 is below the limit of 2, so the arriving Finish becomes
    // Got.
    EXPECT_EQ(db.getActContent(103)->state, ActState::Got);
}

TEST_F(ActivityRecords, AnActivityIsOpenWhileAContentHasAnUnexpiredRecord) {
    db.setActLst({record(1, 101, ActState::Got, 0, kNow + 10), record(2, 201, ActState::Got, 0, kNow),
                  record(29, 2901, ActState::Got)});
    // Its end lies ten seconds ahead. One content with such a record is enough, though 102 and 103
    // have none.
    EXPECT_TRUE(db.isOpen(1));
    EXPECT_FALSE(db.isOpen(2));   // expires now
    EXPECT_FALSE(db.isOpen(29));  // nothing left and nothing to claim
    // An id with neither a config row nor a record is simply closed.
    EXPECT_FALSE(db.isOpen(77));
    db.updateActLst({{.id = 29, .content_id = 2901, .state = ActState::Got, .left_time = 1}});
    // The expire_time is still 0 here, so a zero end means no end. What opened the activity is the
    // one remaining claim.
    EXPECT_TRUE(db.isOpen(29));
    // Activity 2 would lead by its order of 1, but its only record has expired, so it is left out.
    EXPECT_EQ(Game.actCom->getActIds(), (std::vector<int>{1, 29}));
}

TEST_F(ActivityRecords, RecordsAreSortedByStateThenOrderAndExchangesFollowTheChoice) {
    db.setActLst({record(1, 101, ActState::Got), record(1, 102, ActState::Got), record(1, 103, ActState::Finish, 2),
                  record(30, 3001, ActState::Got), record(30, 3002, ActState::Got)});
    // Only 101 becomes claimable. Had all stayed Got, 102 would lead by its lower order.
    db.updateActLst({record(1, 101, ActState::CanSubmit, 5)});
    std::vector<int> order;
    for (const ActivityContent& shown : db.getActData(1)) order.push_back(shown.content_id);
    // State decides first: CanSubmit, then Got, then Finish. Order only separates records of equal
    // state.
    EXPECT_EQ(order, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(db.getNextData(1)->content_id, 101);
    // Both exchange records are stored; 3002 is filtered out on reading, so the later choice shows
    // it without a new record from the server.
    EXPECT_EQ(db.getActData(30).size(), 1u);
    db.set4pick1AttendantId(2402);
    EXPECT_EQ(db.getActData(30).size(), 2u);
}

TEST_F(ActivityRecords, SignInTextIsReadFromItsEndAndLoginDaysPageByThirty) {
    db.setSignInRcd("0101");  // days 1 and 3 signed
    // The last character is day 1. Read backwards, "0101" gives day 1 signed, day 2 not, day 3
    // signed and day 4 not.
    EXPECT_TRUE(db.isSignIn(1));
    EXPECT_FALSE(db.isSignIn(2));
    EXPECT_TRUE(db.isSignIn(3));
    db.setLoginCount(0);
    // No login gives an empty page, so a caller must check before it takes the front or back.
    EXPECT_TRUE(db.getLoginActData().empty());
    db.setLoginCount(10);
    const std::vector<LoginDayRecord> page = db.getLoginActData();
    ASSERT_FALSE(page.empty());
    // Ten logins leave a reached day at the front and one not yet reached at the back.
    EXPECT_EQ(page.front().state, ActState::CanSubmit);
    EXPECT_EQ(page.back().state, ActState::Got);
    // The smallest day is 8, so days 1 to 7 are not on this page.
    EXPECT_EQ(std::ranges::min(page, {}, &LoginDayRecord::day).day, 8);
    EXPECT_TRUE(Game.actCom->bShowSignInView());
    // Seven signed days finish the sign-in: its view is no longer offered and no day is left to
    // claim.
    db.setSignInRcd("1111111");
    EXPECT_FALSE(Game.actCom->bShowSignInView());
    EXPECT_EQ(Game.actCom->get7CanSubmitNum(), 0);
}

TEST_F(ActivityRecords, TheRedCountReadsTheReadListExchangesAndStopsAtTheFirstActivity) {
    db.setActLst({record(2, 201, ActState::Got), record(10, 1001, ActState::Got), record(30, 3001, ActState::Got),
                  record(1, 101, ActState::CanSubmit, 5), record(1, 102, ActState::CanSubmit, 5)});
    // A content of type 4 counts while its activity is missing from the read list, although its
    // record is only Got.
    EXPECT_EQ(db.getUnGotNum(10), 1);  // unread
    db.addReadAct(10);
    EXPECT_EQ(db.getUnGotNum(10), 0);
    // Both 101 and 102 are claimable, yet the count is 1: it tells that something waits, not how
    // much.
    EXPECT_EQ(db.getUnGotNum(1), 1);  // the walk stops at the first claimable record
    EXPECT_EQ(db.getUnGotNum(30), 0);
    EXPECT_EQ(Game.actCom->getActRedNum(), 1);  // 2 first, then 10, then 1: the first with a count
}

TEST_F(ActivityRecords, PeriodsByServerDaysForeverAndTheWeeklyFirstWeek) {
    // A Wednesday, midnight on the device's calendar.
    int64_t open = kNow - kDay * 30;
    while (TimeUtil.getYTD(double(open)).wday != 4) open += kDay;
    // Takes the time of day off through the same calendar that the code under test uses, so the
    // test holds in whichever time zone the device runs. The loop before it moves at most six days
    // forward from thirty days ago, so the opening stays in the past.
    open -= TimeUtil.getYTD(double(open)).hour * 3600 + TimeUtil.getYTD(double(open)).min * 60 +
            TimeUtil.getYTD(double(open)).sec;
    Game.playerDB->setServerOpenTime(open);
    // Types 2 and 5 both count from the server's opening, type 2 in days and type 5 in weeks. Both
    // count from 1.
    ActivityConfig.substitute(R"({"id": 1, "time_type": 2, "start_time": 1, "end_time": 3}
{"id": 2, "time_type": 2, "start_time": 1, "end_time": 400}
{"id": 3, "time_type": 5, "start_time": 1, "end_time": 2, "server_day": [[0, 1]]}
{"id": 4, "time_type": 5, "start_time": 2, "end_time": 2, "server_day": [[0, 1]]}
{"id": 5, "time_type": 5, "start_time": 1, "end_time": 0})");
    // Expected texts pass through the game's own formatter, so these checks are about the two
    // stamps and not about the layout of a date.
    const auto date = [](int64_t stamp) { return TimeUtil.FormatTime1(double(stamp), true, true); };
    const ActivityCom& com = *Game.actCom;
    // Day 1 begins at the opening itself, and the last second of day 3 is open + 3 * 86400 - 1.
    EXPECT_EQ(com.getShowTime(1, {}, true).text, date(open) + "—" + date(open + 3 * kDay - 1));
    const std::string forever = com.getShowTime(2).text;
    // An end at day 400 and an end of 0 give the same text, the one for an activity that does not
    // end.
    EXPECT_EQ(com.getShowTime(5).text, forever);
    EXPECT_EQ(com.getShowTime(2).color, Color::rgb(0x56fd14));
    // Wednesday to the end of Sunday, then Monday to Sunday.
    EXPECT_EQ(com.getShowTime(3, {}, true).text, date(open) + "—" + date(open + 5 * kDay - 1));
    EXPECT_EQ(com.getShowTime(4, {}, true).text, date(open + 5 * kDay) + "—" + date(open + 12 * kDay - 1));
    // The end is exclusive, one second after the last second that the shown text names.
    EXPECT_EQ(com.getEndTime(1), open + 3 * kDay);
}

TEST_F(ActivityRecords, ACountdownToTheRecordsEndStaysAtZeroOnceItHasPassedWhereverItStands) {
    // 3661 seconds are one hour, one minute and one second. With INT64_MIN, a plain subtraction of
    // the clock would overflow, so the past end has to be recognised before a difference is taken.
    const std::pair<int64_t, std::string> cases[] = {
        {kNow + 3661, "01:01:01"}, {kNow, "00:00:00"}, {kNow - 1, "00:00:00"}, {INT64_MIN, "00:00:00"}};
    // The supply, as it ships, counts down to its record's end.
    ActivityConfig.substitute(R"({"id": 29, "name": "限时补给", "content": [2901], "type": 1, "show": 1, "time_type": 3})");
    for (const auto& [expire, shown] : cases) {
        db.setActLst({record(29, 2901, ActState::Got, 0, expire)});
        EXPECT_EQ(Game.actCom->getShowTime(29).text, shown) << expire;
    }
}

TEST_F(ActivityRecords, WhatRunsByServerDaysOfAServerOpenedAtTheLastMomentEndsThen) {
    // At this opening time, adding even one day overflows, so each sum of opening and days must
    // stop at the largest stamp.
    Game.playerDB->setServerOpenTime(INT64_MAX);
    ActivityConfig.substitute(R"({"id": 1, "time_type": 2, "start_time": 1, "end_time": 3}
{"id": 4, "time_type": 5, "start_time": 2, "end_time": 2, "server_day": [[0, 1]]})");
    ShopConfig.substitute(
        R"({"id": 8, "page": 1, "item_id": 10002, "type": 2, "start_time": 2, "end_time": 7, "discount_price": [[1, 1, 5]]})");
    const ActivityCom& com = *Game.actCom;
    EXPECT_EQ(com.getEndTime(1), INT64_MAX);
    // The shop's days 2 to 7 would begin and end past the range as well, so both fall on the same
    // last moment.
    EXPECT_EQ(Game.shopDB->getStartTime(8), INT64_MAX);
    EXPECT_EQ(Game.shopDB->getEndTime(8), INT64_MAX);
    const std::string last = TimeUtil.FormatTime1(double(INT64_MAX), true, true);
    // Cast to double, INT64_MAX and INT64_MAX - 1 are the same number, so this text cannot tell
    // the end from the second before it.
    EXPECT_EQ(com.getShowTime(1, {}, true).text, last + "—" + last);
    EXPECT_EQ(com.getShowTime(4, {}, true).text, last + "—" + last);
}

TEST_F(ActivityRecords, ATimeWindowRunningAtStartIsCurrentAtTheFirstTickAndEndsOnTime) {
    ActivityCom& com = *Game.actCom;
    const auto& windows = com.getManaWindows();
    ASSERT_FALSE(windows.empty());
    const MealWindow& window = windows.front();
    db.setGotManaLst({});
    // A window already running at the controller's first tick is current.
    com.checkManaWindows(window.start * kSecondsPerMinute + 1800);
    // Windows are numbered from 1, and 0 means that none is running. The tick came 1800 seconds,
    // half an hour, into the first one.
    EXPECT_EQ(db.getCurMana(), 1);
    EXPECT_EQ(db.getManaRed(), 1);
    EXPECT_EQ(db.getUnGotNum(E_ACT_ID::MANA), 1);
    // Claiming window 1 clears the red while the window still runs.
    db.addGotIdx(1);
    EXPECT_EQ(db.getManaRed(), 0);
    // One minute past the end, so the check does not depend on whether the final minute still
    // belongs to the window.
    com.checkManaWindows((window.end() + 1) * kSecondsPerMinute);
    EXPECT_EQ(db.getCurMana(), 0);
}

TEST_F(ActivityRecords, TheInvestmentIsRedWhileAReachedDayIsUnclaimedAtAnyDay) {
    struct Case {
        int day;
        std::vector<int> got;
        int red;
    };
    // The rule behind the table: red is 1 when some day from 1 to the reached day is missing from
    // the claims. With day 2 and claims 0, 1 and 3, only 1 counts and day 2 is open. The INT_MAX
    // rows also demand an answer that neither walks all the days nor overflows while counting
    // them.
    const Case cases[] = {
        {0, {}, 0},
        {-1, {}, 0},
        {INT_MIN, {1}, 0},
        {1, {}, 1},
        {1, {1}, 0},
        // A claim named twice or outside the reached days fills no gap.
        {2, {1, 1}, 1},
        {2, {0, 1, 3}, 1},
        {2, {2, 1}, 0},
        {INT_MAX, {1, 2, 3, 4, 5, 6, 7}, 1},
        {INT_MAX, {INT_MAX, -1, 0}, 1},
    };
    for (const Case& each : cases) {
        db.setInvestmentData({.round = 1, .day = each.day, .got_awards = each.got});
        EXPECT_EQ(db.getInvestmentActData().red_flag, each.red) << each.day;
        // The day is kept as it arrived, even when negative.
        EXPECT_EQ(db.getInvestmentActData().day, each.day);
    }
}

TEST_F(ActivityRecords, InvestmentRoundsAndRedsAndTheBowlsKeepTheirLog) {
    db.setInvestmentData({.round = 0, .day = 3, .got_awards = {1, 2, 3}});
    // A round below the first is raised to 1, and one beyond the last is lowered to
    // investRounds().
    EXPECT_EQ(db.getInvestmentActData().round, 1);
    EXPECT_EQ(db.getInvestmentActData().red_flag, 0);
    db.setInvestmentData({.round = 99, .day = 3, .got_awards = {1, 3}});
    EXPECT_EQ(db.getInvestmentActData().round, investRounds());
    // Three claims are not needed to compare with day 3: claims 1 and 3 leave day 2 open, so the
    // activity's general red check reports it too.
    EXPECT_TRUE(db.getActCheckRed(E_ACT_ID::INVESTMENT));

    db.setJuData(kRechargeBowlKind, {.left = 3, .accu_recharged = 350, .got_award = {1}, .roll_log = {"a"}});
    db.setJuData(kRechargeBowlKind, {.left = 3, .accu_recharged = 350, .got_award = {1}});
    // The second data came without a log, and the stored lines survived it. A reply about counts
    // alone must not wipe what players have read.
    EXPECT_EQ(db.getJuLog(kRechargeBowlKind), (std::vector<std::string>{"a"}));
    db.addJuLog(kRechargeBowlKind, "b");
    // New lines go to the front, so the front is the latest.
    EXPECT_EQ(db.getJuLog(kRechargeBowlKind).front(), "b");
    // Thresholds 60, 300, 1000 and 3000; 350 reached two, one is taken.
    EXPECT_EQ(db.JuNowRemainTimes(9008, kRechargeBowlKind), 1);
    db.resetData();
    // Held 3 before the reset. The derived count for the activity falls to 0 with it.
    EXPECT_EQ(db.getRemainTimes(kRechargeBowlKind), 0);
    EXPECT_EQ(db.JuNowRemainTimes(9008, kRechargeBowlKind), 0);
}
