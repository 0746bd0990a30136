/*
 * Hands replies for the monthly sign-in straight to the client's component and checks what it
 * works out from them: today's state, the red dot, the number of the month and the grid of days. A
 * reply goes in through receive, and the checks read the component back through the global Game.
 * Where the month matters, the server's opening day and the current time are both set first, since
 * the month number comes from the two together. Within a test the replies build on each other, so
 * their order counts.
 */
#include "protocol/daily_sign.h"
#include "Game.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "ui/activity/DailySignCom.h"
#include "ui/role/PlayerDB.h"

namespace {

class DailySign : public GameTest {
protected:
    DailySignCom& sign() { return *Game.dailySignCom; }
    // An empty got is a reply without a count, which is not the same as 0: the first gives
    // GET_AGAIN, the second GET_ONE.
    void receive(int day, std::optional<int> got, int recharged = 0) {
        sign().onProtocol({.sign_day = day, .got_award = got, .recharged = recharged});
    }
    /// Noon of that day, on the device's calendar.
    static double noonOf(int year, int month, int day) {
        return double(*TimeEx::dateToTimestamp(formatText("%s/%s/%s 12:00:00", year, month, day)));
    }
    void openedOn(int year, int month, int day) { Game.playerDB->setServerOpenTime(int64_t(noonOf(year, month, day))); }
};

TEST_F(DailySign, TheStateFollowsTheClaimsOfToday) {
    // No reply has come yet, and the state is already the one that a missing count gives.
    EXPECT_EQ(sign().getCurState(), DailySignState::GET_AGAIN);
    receive(10, 0);
    EXPECT_EQ(sign().getCurState(), DailySignState::GET_ONE);
    EXPECT_TRUE(sign().checkDailySignRed());
    receive(10, 1);
    EXPECT_EQ(sign().getCurState(), DailySignState::GET_AGAIN);
    EXPECT_FALSE(sign().checkDailySignRed()) << "no second claim before a recharge";
    receive(10, 1, 1);
    EXPECT_TRUE(sign().checkDailySignRed());
    receive(10, 2, 1);
    EXPECT_EQ(sign().getCurState(), DailySignState::GOT);
    EXPECT_FALSE(sign().checkDailySignRed());
    receive(11, {});
    EXPECT_EQ(sign().getCurState(), DailySignState::GET_AGAIN) << "a missing count is one claim";
    receive(11, 7);
    EXPECT_EQ(sign().getCurState(), DailySignState::GET_AGAIN) << "an unknown count changes nothing";
    EXPECT_EQ(sign().getCurSignDay(), 11);

    // Day 12 with no claim would be claimable, so it is clear that puts the dot out and the day
    // back to 1.
    receive(12, 0, 1);
    sign().clear();
    EXPECT_FALSE(sign().checkDailySignRed()) << "a logout leaves nothing claimable for the next account";
    EXPECT_EQ(sign().getCurSignDay(), 1);
}

TEST_F(DailySign, MonthsCountAcrossYears) {
    struct Case {
        int openYear, openMonth, year, month, expected;
    };
    // The opening month counts as 1 and the number stops at 3, so March to August gives 3 and not
    // 6. A new year adds twelve months: December 2026 to January 2027 is 12 + 1 - 12 + 1 = 2.
    for (const Case& c : {Case{2026, 3, 2026, 3, 1}, Case{2026, 3, 2026, 4, 2}, Case{2026, 3, 2026, 8, 3},
                          Case{2026, 12, 2027, 1, 2}, Case{2026, 11, 2027, 1, 3}, Case{2025, 6, 2027, 2, 3}}) {
        openedOn(c.openYear, c.openMonth, 15);
        TimeUtil.setCurTimeStamp(noonOf(c.year, c.month, 10));
        EXPECT_EQ(sign().getMonthId(), c.expected)
            << c.openYear << "/" << c.openMonth << " → " << c.year << "/" << c.month;
    }
}

TEST_F(DailySign, TheGridHasTheMonthsDaysAndTodaysState) {
    openedOn(2026, 1, 20);
    TimeUtil.setCurTimeStamp(noonOf(2026, 2, 10));
    receive(10, 0);
    const std::vector<DailySignCell> cells = sign().getDataList();
    ASSERT_EQ(cells.size(), 28u) << "February has 28 days though the month lists 31";
    // Cells count from 0, so cells[8] is the ninth, a day already past, cells[9] is today and
    // cells[11] is the twelfth.
    EXPECT_EQ(cells[8].state, DailySignState::GOT);
    EXPECT_EQ(cells[9].state, DailySignState::GET_ONE);
    EXPECT_EQ(cells[11].state, DailySignState::NOT_YET);
    EXPECT_EQ(cells[0].award, sign().getDailySignAwardListByMonth(2)[0].sign_award.front());

    TimeUtil.setCurTimeStamp(noonOf(2026, 3, 10));
    EXPECT_EQ(sign().getDataList().size(), 31u);
    // The addresses are compared: a month past the third gets the third month's own list, not an
    // equal copy.
    EXPECT_EQ(&sign().getDailySignAwardListByMonth(9), &sign().getDailySignAwardListByMonth(3));
    EXPECT_EQ(sign().getMaxMonth(), 3);
}

TEST_F(DailySign, ALaterDayTellsThePlayerToWait) {
    receive(10, 0);
    const std::vector<DailySignCell> cells = sign().getDataList();
    Node list, model;
    // The cell is made by hand, two days after the sign day of 10.
    sign().onSignGetClicked({.id = 12, .state = DailySignState::NOT_YET}, list, model);
    EXPECT_THAT(toasts(), testing::Contains("未满足签到天数"));
}

}  // namespace
