/*
 * Keeps a synchronised time running on the device's clock and turns stamps and durations into
 * numbers and text. `setCurTimeStamp` stores a stamp together with the device time of that moment,
 * and `update` adds what has passed since; between updates `getCurTimeStamp` stands still.
 * Calendar fields come from `getYTD` in the device's time zone, while `getTodaySecond` and
 * `getZeroTime` use a fixed zone of UTC+8. Durations are made whole by `roundUp` or `roundDown`
 * before `Span` takes them apart.
 */
#include "lib/TimeEx.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/DeviceClock.h"
#include "engine/core/Format.h"
#include "engine/core/Services.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kServerUtcOffset = 8 * kSecondsPerHour;
/// Times come from the server; beyond this (some 20,000 years) they would overflow the calendar.
constexpr double kSecondsLimit = 6e11;

struct SyncedClock {
    SyncedClock() { set(std::floor(TimeEx::getDeviceTime())); }
    void set(double value) {
        stamp = lastStamp = value;
        preOSTime = TimeEx::getDeviceTime();
    }

    double stamp = 0;
    double lastStamp = 0;
    double preOSTime = 0;
};

int64_t roundDown(double seconds) {
    // Casting a double that does not fit into int64_t is undefined, hence the clamp first; NaN
    // would pass through the clamp and so becomes 0. -0.5 gives -1.
    return std::isnan(seconds) ? 0 : int64_t(std::floor(std::clamp(seconds, -kSecondsLimit, kSecondsLimit)));
}

int64_t roundUp(double seconds) {
    return -roundDown(-seconds);
}

int secondOfDay(int64_t seconds) {
    // The remainder of a negative number is negative in C++, so a day is added: -1 gives 86399,
    // the last second of the day before.
    return int((seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay);
}

/// A whole duration, never negative, taken apart.
struct Span {
    explicit Span(int64_t whole) : total(std::max<int64_t>(whole, 0)) {}

    int64_t total;
    // The fields are computed in the order of declaration, so each may use only those above it.
    // 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds, with 26 total hours and 1563
    // total minutes.
    int64_t days = total / kSecondsPerDay;
    int64_t totalHours = total / kSecondsPerHour;
    int64_t totalMinutes = total / kSecondsPerMinute;
    int64_t hours = totalHours % 24;
    int64_t minutes = totalMinutes % 60;
    int64_t seconds = total % 60;
};

std::chrono::year_month_day civilDate(int year, int month, int day) {
    return std::chrono::year(year) / month / day;
}

/// The first three pieces between separators, as numbers; 0 for what is missing or no number.
std::array<int, 3> threeNumbers(std::string_view text, char separator) {
    std::array<int, 3> numbers{};
    for (int& number : numbers) {
        const size_t end = std::min(text.find(separator), text.size());
        number = Value(text.substr(0, end)).asInt();
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return numbers;
}

}  // namespace

void TimeEx::reset() {
    service<SyncedClock>() = {};
}

void TimeEx::setCurTimeStamp(double stamp) {
    service<SyncedClock>().set(stamp);
}

void TimeEx::update() {
    SyncedClock& clock = service<SyncedClock>();
    // Counting from the last set stamp and not from the previous update keeps rounding errors from
    // adding up. Set to 1000 at device time 500, it is 1012.5 at 512.5.
    clock.stamp = clock.lastStamp + (getDeviceTime() - clock.preOSTime);
}

double TimeEx::getCurTimeStamp() {
    return service<SyncedClock>().stamp;
}

double TimeEx::getLastTimeStamp() {
    return service<SyncedClock>().lastStamp;
}

double TimeEx::getDeviceTime() {
    return service<DeviceClock>().now();
}

uint64_t TimeEx::getOriginTick() {
    return director().getFrameCount();
}

double TimeEx::getOriginTime() {
    return service<DeviceClock>().steady();
}

int TimeEx::getTodaySecond() {
    return secondOfDay(roundDown(getCurTimeStamp()) + kServerUtcOffset);
}

int64_t TimeEx::getZeroTime() {
    // Stamp 60000 is 00:40 at UTC+8, so 2400 seconds are taken off and the day began at 57600.
    return roundDown(getCurTimeStamp()) - getTodaySecond();
}

std::string TimeEx::getCurTime() {
    return getDayFormat(getTodaySecond());
}

LocalTime TimeEx::getYTD(double stamp) {
    using namespace std::chrono;
    const int64_t utc = roundDown(stamp);
    const int64_t local = utc + service<DeviceClock>().utcOffsetAt(utc);
    const Span time(secondOfDay(local));
    const sys_days midnight{days((local - time.total) / kSecondsPerDay)};
    const year_month_day date(midnight);
    // `c_encoding` counts from 0 for Sunday, so `wday` runs from 1 for Sunday to 7 for Saturday.
    return {.year = int(date.year()),
            .month = int(unsigned(date.month())),
            .day = int(unsigned(date.day())),
            .hour = int(time.hours),
            .min = int(time.minutes),
            .sec = int(time.seconds),
            .wday = int(weekday(midnight).c_encoding()) + 1};
}

bool TimeEx::isSameDay(double first, double second) {
    const LocalTime a = getYTD(first), b = getYTD(second);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

int TimeEx::getMonth(double stamp) {
    return getYTD(stamp).month;
}

int TimeEx::getDayIndexInYear(int year, int month, int day) {
    using std::chrono::sys_days;
    return int((sys_days(civilDate(year, month, 1)) - sys_days(civilDate(year, 1, 1))).count()) + day;
}

std::optional<int64_t> TimeEx::dateToTimestamp(std::string_view text) {
    const size_t blank = text.find(' ');
    const auto [year, month, day] = threeNumbers(text.substr(0, blank), '/');
    const auto [hour, minute, second] = threeNumbers(blank == text.npos ? "" : text.substr(blank + 1), ':');
    // Only the date is checked. A day that its month lacks runs on into the next, so 2023/2/30
    // counts as 2 March, and a missing time is midnight.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;

    const int64_t days = std::chrono::sys_days(civilDate(year, month, day)).time_since_epoch().count();
    const int64_t local = ((days * 24 + hour) * 60 + minute) * 60 + second;
    // The zone's offset depends on the very moment sought, so a first guess comes before the answer.
    const DeviceClock& clock = service<DeviceClock>();
    return local - clock.utcOffsetAt(local - clock.utcOffsetAt(local));
}

std::string TimeEx::DoubleZero(int64_t number) {
    return formatText("%02d", number);
}

std::string TimeEx::Get24FormatStr(double seconds, std::string_view format) {
    // Rounding up keeps a countdown at one second until its time is really over. Hours are not cut
    // at a day: 90000 seconds count as 25 hours.
    const Span span(roundUp(seconds));
    return formatText(format, span.totalHours, span.minutes, span.seconds);
}

std::string TimeEx::GetHoursFormatStr(double seconds) {
    // Full hours are dropped here, so 3725 seconds give 02:05.
    const Span span(roundUp(seconds));
    return formatText("%02d:%02d", span.minutes, span.seconds);
}

std::string TimeEx::GetHoursMinuteFormatStr(double seconds) {
    return Get24FormatStr(seconds, "%02d:%02d");
}

std::string TimeEx::getFitFomatStr(double seconds) {
    // The rounded value is compared, because 3599.5 already rounds to a full hour, which
    // `GetHoursFormatStr` would show as 00:00.
    return roundUp(seconds) >= kSecondsPerHour ? Get24FormatStr(seconds) : GetHoursFormatStr(seconds);
}

std::string TimeEx::timeFormatStr(double seconds) {
    return roundUp(seconds) >= kSecondsPerHour ? GetHoursMinuteFormatStr(seconds) : GetHoursFormatStr(seconds);
}

std::string TimeEx::getDayFormat(double seconds) {
    return roundUp(seconds) >= kSecondsPerDay ? GetDayFormatStr(seconds, "%d天%s:%s:%s") : Get24FormatStr(seconds);
}

std::string TimeEx::GetDayFormatStr(double seconds, std::string_view format) {
    const Span span(roundUp(seconds));
    return formatText(format, span.days, DoubleZero(span.hours), DoubleZero(span.minutes), DoubleZero(span.seconds));
}

std::string TimeEx::getChTime(double seconds, bool withSeconds) {
    const Span span(roundUp(seconds));
    // Exactly one hour still counts as minutes and gives 60分00秒.
    if (seconds <= kSecondsPerHour) return formatText("%d分%02d秒", span.totalMinutes, span.seconds);
    return Get24FormatStr(seconds, withSeconds ? "%d时%02d分%02d秒" : "%d时%02d分");
}

std::string TimeEx::getDescTime(double seconds) {
    const Span span(roundUp(seconds));
    const auto part = [](int64_t count, const char* unit) { return count ? std::to_string(count) + unit : ""; };
    return part(span.totalHours, "小时") + part(span.minutes, "分钟") + part(span.seconds, "秒");
}

std::string TimeEx::countDownString(double seconds, bool withSeconds, bool hoursMinutes, bool days) {
    // Rounded down, unlike the formats it calls; the total is whole by then, so their rounding up
    // changes nothing. The last format keeps counting minutes past an hour: 3725 seconds give
    // 62:05.
    const Span span(roundDown(seconds));
    if (days && span.days > 0) return formatText("%d天", span.days);
    if (hoursMinutes) return GetHoursMinuteFormatStr(double(span.total));
    if (withSeconds) return Get24FormatStr(double(span.total));
    return formatText("%02d:%02d", span.totalMinutes, span.seconds);
}

std::array<int64_t, 4> TimeEx::GetHoursNum(double seconds) {
    const Span span(roundDown(seconds));
    // 754 seconds give 1, 2, 3, 4. The first number is no single digit from 100 minutes on: 6000
    // seconds give 10, 0, 0, 0.
    return {span.totalMinutes / 10, span.totalMinutes % 10, span.seconds / 10, span.seconds % 10};
}

int64_t TimeEx::transferSecondToHour(double seconds) {
    return roundUp(seconds / kSecondsPerHour);
}

int64_t TimeEx::transferSecondToDay(double seconds) {
    return roundUp(seconds / kSecondsPerDay);
}

std::string TimeEx::FormatTime1(double stamp, bool showTime, bool noYear) {
    const LocalTime time = getYTD(stamp);
    const std::string date = noYear ? formatText("%02d/%02d", time.month, time.day) : getDate(stamp);
    // A stamp in the first or last minute of a day is taken to mean the day itself, and its time
    // is shown only with `showTime`.
    const bool atEdgeOfDay = (time.hour == 0 && time.min == 0) || (time.hour == 23 && time.min == 59);
    return !showTime && atEdgeOfDay ? date : date + " " + getHHMM(stamp);
}

std::string TimeEx::getHHMM(double stamp) {
    const LocalTime time = getYTD(stamp);
    return formatText("%02d:%02d", time.hour, time.min);
}

std::string TimeEx::getHHMMSS(double stamp) {
    return FormatTime1(stamp, true, true);
}

std::string TimeEx::getDate(double stamp, std::string_view format) {
    const LocalTime time = getYTD(stamp);
    return formatText(format, time.year, time.month, time.day);
}

std::string TimeEx::getDateForKey(double stamp, std::string_view format) {
    return getDate(stamp, format);
}

std::string TimeEx::getYearMonthDay(double stamp) {
    return getDate(stamp, "%d年%d月%d日");
}

std::string TimeEx::timestampToDate(double stamp) {
    const LocalTime time = getYTD(stamp);
    return formatText("%d月%d日%d点", time.month, time.day, time.hour);
}

std::string TimeEx::getCurDateFormat() {
    const double now = getDeviceTime();
    return FormatTime1(now) + ":" + DoubleZero(getYTD(now).sec);
}

std::string TimeEx::getTodayCountDownFormat() {
    const LocalTime time = getYTD();
    // Counts to the last second of the day, not to midnight: 23:59:59 gives 00:00:00.
    return formatText("%02d:%02d:%02d", 23 - time.hour, 59 - time.min, 59 - time.sec);
}

std::variant<std::string, LocalTime> TimeEx::getDateDesc(double stamp) {
    double day = getCurTimeStamp();
    for (const char* name : {"今天", "昨天", "前天"}) {
        // Calendar days are compared, not elapsed hours: ten minutes after midnight, a stamp from
        // 23:50 is already 昨天. Future and older stamps fall through to `getYTD`.
        if (isSameDay(stamp, day)) return name;
        day -= kSecondsPerDay;
    }
    return getYTD(stamp);
}
