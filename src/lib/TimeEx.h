#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

/// A moment on the device's calendar.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int min = 0;
    int sec = 0;
    /// 1 is Sunday, 7 Saturday.
    int wday = 5;
};

/// The server-synchronised clock and the time formatters; reach it as `TimeUtil`. The server's day begins at
/// 00:00 UTC+8, while dates are those of the device's calendar. Durations are seconds, rounded up unless noted.
class TimeEx {
public:
    // ---- The clock. It moves only in `update` and when it is set, so one frame sees one time.
    /// Starts again from the device's time.
    static void reset();
    static void setCurTimeStamp(double stamp);
    static void update();
    static double getCurTimeStamp();
    /// The value of the last setting.
    static double getLastTimeStamp();
    /// The device's own idea of the time.
    static double getDeviceTime();
    /// Frames since start-up, and the steady clock's seconds.
    static uint64_t getOriginTick();
    static double getOriginTime();

    // ---- The server's day
    static int getTodaySecond();
    static int64_t getZeroTime();
    /// "09:05:02"
    static std::string getCurTime();

    // ---- The device's calendar
    static LocalTime getYTD(double stamp = getCurTimeStamp());
    static bool isSameDay(double first, double second = getCurTimeStamp());
    static int getMonth(double stamp = getDeviceTime());
    static int getDayIndexInYear(int year, int month, int day);
    /// Reads "2024/3/7 9:05:00"; absent when the date is not one.
    static std::optional<int64_t> dateToTimestamp(std::string_view text);

    // ---- Durations
    /// "07"
    static std::string DoubleZero(int64_t number);
    /// "25:00:00"; the format takes hours, minutes and seconds.
    static std::string Get24FormatStr(double seconds, std::string_view format = "%02d:%02d:%02d");
    /// "02:05", minutes and seconds of less than an hour.
    static std::string GetHoursFormatStr(double seconds);
    /// "01:02", hours and minutes.
    static std::string GetHoursMinuteFormatStr(double seconds);
    /// "01:02:05", or "00:59" below an hour.
    static std::string getFitFomatStr(double seconds);
    /// Hours and minutes, or minutes and seconds below an hour.
    static std::string timeFormatStr(double seconds);
    /// "1天01:01:01", without the days when there are none.
    static std::string getDayFormat(double seconds);
    static std::string GetDayFormatStr(double seconds, std::string_view format = "%dday:%s:%s:%s");
    /// "1时01分", or "2分05秒" below an hour.
    static std::string getChTime(double seconds, bool withSeconds = false);
    /// "1小时1分钟", without the parts that are zero.
    static std::string getDescTime(double seconds);
    /// Rounded down: "1天", "25:00" (hours and minutes), "01:02:05" or "62:05", by the first flag that applies.
    static std::string countDownString(double seconds, bool withSeconds = false, bool hoursMinutes = false,
                                       bool days = false);
    /// Rounded down: tens and units of the minutes, then of the seconds.
    static std::array<int64_t, 4> GetHoursNum(double seconds);
    static int64_t transferSecondToHour(double seconds);
    static int64_t transferSecondToDay(double seconds);

    // ---- Dates
    /// "2024/03/07 09:05"; without `showTime`, a time of 00:00 or 23:59 is left out.
    static std::string FormatTime1(double stamp = getDeviceTime(), bool showTime = true, bool noYear = false);
    /// "09:05"
    static std::string getHHMM(double stamp = getDeviceTime());
    /// "03/07 09:05"
    static std::string getHHMMSS(double stamp = getDeviceTime());
    /// The format takes year, month and day.
    static std::string getDate(double stamp = getDeviceTime(), std::string_view format = "%02d/%02d/%02d");
    static std::string getDateForKey(double stamp = getDeviceTime(), std::string_view format = "%d-%d-%d");
    /// "2024年3月7日"
    static std::string getYearMonthDay(double stamp = getCurTimeStamp());
    /// "3月7日9点"
    static std::string timestampToDate(double stamp = getDeviceTime());
    /// "2024/03/07 09:05:02", by the device's clock.
    static std::string getCurDateFormat();
    /// What is left of the device's calendar day.
    static std::string getTodayCountDownFormat();
    /// "今天", "昨天" or "前天"; any other day as its fields.
    static std::variant<std::string, LocalTime> getDateDesc(double stamp);
};

inline constexpr TimeEx TimeUtil;
