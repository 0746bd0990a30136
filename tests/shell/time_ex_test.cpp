/*
 * Checks the clock that the client keeps from the server's time, and the texts that durations and
 * dates turn into. The clock tests set TimeUtil to a stamp and move the simulated device clock
 * beneath it. The format tests run tables that pair a made string with the wanted one. Dates are
 * written as text and become stamps through at(), which reads them in the device's time zone, so a
 * changed zone changes what the same text means.
 */
#include "lib/TimeEx.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "support/EngineTest.h"

namespace {

using TimeExTest = EngineTest;
using Cases = std::initializer_list<std::pair<std::string, const char*>>;

// value() throws when the text cannot be read, so a mistyped date stops the test instead of
// passing for a stamp of 0.
double at(const char* text) {
    return double(TimeUtil.dateToTimestamp(text).value());
}

// The new time is the set stamp plus what the device clock ran since, 1000.5 + 600 = 1600.5, but
// getters give the old value until update() runs. Halves are exact in a double, so plain equality
// holds.
TEST_F(TimeExTest, RunsByTheWallClockFromTheLastSettingAndOnlyAtAnUpdate) {
    TimeUtil.setCurTimeStamp(1000.5);
    service<DeviceClock>().advance(600);
    EXPECT_EQ(TimeUtil.getCurTimeStamp(), 1000.5);
    TimeUtil.update();
    EXPECT_EQ(TimeUtil.getCurTimeStamp(), 1600.5);
    EXPECT_EQ(TimeUtil.getLastTimeStamp(), 1000.5);
}

TEST_F(TimeExTest, TheServersDayIsApartFromTheDevicesCalendar) {
    service<DeviceClock>().simulate(kStartTime, -5 * kSecondsPerHour);
    // With the device five hours behind UTC, 11:00 on March 7 is 16:00 UTC, which is 00:00 on
    // March 8 at UTC+8, where the server's day begins.
    const double serverMidnight = at("2024/3/7 11");
    TimeUtil.setCurTimeStamp(serverMidnight + 0.5);
    EXPECT_EQ(TimeUtil.getTodaySecond(), 0);
    EXPECT_EQ(TimeUtil.getZeroTime(), serverMidnight);
    EXPECT_EQ(TimeUtil.getCurTime(), "00:00:00");
    // The countdown runs to the device's midnight, not the server's: 13 hours less half a second,
    // with the fraction cut off.
    EXPECT_EQ(TimeUtil.getTodayCountDownFormat(), "12:59:59");
    // Sameness of days also follows the device, for which one second before the server's midnight
    // is still March 7.
    EXPECT_TRUE(TimeUtil.isSameDay(serverMidnight - 1));
    EXPECT_FALSE(TimeUtil.isSameDay(at("2024/3/6 23:59:59")));
    // The weekday is the server's: March 8, 2024 is a Friday, while the device still has Thursday.
    EXPECT_EQ(TimeUtil.getYTD().wday, 5);
}

TEST_F(TimeExTest, FormatsDurations) {
    // Rounding differs by function. Get24FormatStr, getFitFomatStr and timeFormatStr raise a
    // fraction, so 3599.5 becomes a full hour, while countDownString cuts it and 3725.9 gives
    // 62:05. Negative and NAN input reads as zero. getChTime turns to hours past 3600, so 3600
    // itself is still 60 minutes.
    for (const auto& [made, wanted] : Cases{{TimeEx::Get24FormatStr(90000), "25:00:00"},
                                            {TimeEx::Get24FormatStr(0.2), "00:00:01"},
                                            {TimeEx::Get24FormatStr(-5), "00:00:00"},
                                            {TimeEx::Get24FormatStr(NAN), "00:00:00"},
                                            {TimeEx::GetHoursFormatStr(125), "02:05"},
                                            {TimeEx::GetHoursMinuteFormatStr(3725), "01:02"},
                                            {TimeEx::getFitFomatStr(59), "00:59"},
                                            {TimeEx::getFitFomatStr(3599.5), "01:00:00"},
                                            {TimeEx::timeFormatStr(59.5), "01:00"},
                                            {TimeEx::timeFormatStr(3725), "01:02"},
                                            {TimeEx::getDayFormat(90061), "1天01:01:01"},
                                            {TimeEx::GetDayFormatStr(90061), "1day:01:01:01"},
                                            {TimeEx::getChTime(125), "2分05秒"},
                                            {TimeEx::getChTime(3600), "60分00秒"},
                                            {TimeEx::getChTime(3661), "1时01分"},
                                            {TimeEx::getChTime(3661, true), "1时01分01秒"},
                                            {TimeEx::getDescTime(3660), "1小时1分钟"},
                                            {TimeEx::getDescTime(0), ""},
                                            {TimeEx::countDownString(3725.9), "62:05"},
                                            {TimeEx::countDownString(3725, true), "01:02:05"},
                                            {TimeEx::countDownString(90000, true, true), "25:00"},
                                            {TimeEx::countDownString(90000, true, true, true), "1天"}}) {
        EXPECT_EQ(made, wanted);
    }
    // 754 seconds are 12:34, given as four separate digits.
    EXPECT_THAT(TimeEx::GetHoursNum(754.9), testing::ElementsAre(1, 2, 3, 4));
    // A begun hour counts as a whole one, but an exact day adds nothing.
    EXPECT_EQ(TimeEx::transferSecondToHour(3601), 2);
    EXPECT_EQ(TimeEx::transferSecondToDay(86400), 1);
}

TEST_F(TimeExTest, FormatsAndReadsDates) {
    const double morning = at("2024/3/7 9:05:02");
    TimeUtil.setCurTimeStamp(morning);
    const auto dayName = [](double stamp) { return std::get<std::string>(TimeEx::getDateDesc(stamp)); };
    // getDateForKey and getCurDateFormat read the device clock, hence 2025, while getYearMonthDay
    // follows the stamp set above.
    for (const auto& [made, wanted] : Cases{{TimeEx::FormatTime1(morning, false), "2024/03/07 09:05"},
                                            {TimeEx::FormatTime1(at("2024/3/7 23:59"), false), "2024/03/07"},
                                            {TimeEx::FormatTime1(at("2024/3/7 x:y"), false, true), "03/07"},
                                            {TimeEx::getHHMMSS(morning), "03/07 09:05"},
                                            {TimeEx::getDateForKey(), "2025-3-12"},
                                            {TimeEx::getCurDateFormat(), "2025/03/12 12:00:00"},
                                            {TimeEx::getYearMonthDay(), "2024年3月7日"},
                                            {TimeEx::timestampToDate(morning), "3月7日9点"},
                                            {dayName(at("2024/3/7 23:00")), "今天"},
                                            {dayName(at("2024/3/6")), "昨天"},
                                            {dayName(at("2024/3/5")), "前天"}}) {
        EXPECT_EQ(made, wanted);
    }
    EXPECT_EQ(std::get<LocalTime>(TimeEx::getDateDesc(at("2024/2/7"))).month, 2);
    // March 1 is 31 + 29 + 1 = 61 in 2000, a leap year because 400 divides it, and 60 in 2100,
    // which is none.
    EXPECT_EQ(TimeEx::getDayIndexInYear(2000, 3, 1), 61);
    EXPECT_EQ(TimeEx::getDayIndexInYear(2100, 3, 1), 60);
    EXPECT_FALSE(TimeEx::dateToTimestamp("soon"));
}

}  // namespace
