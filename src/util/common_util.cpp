/*
 * Checks and cuts texts, shortens numbers to 万 and 亿, draws random values, does small list sums
 * and runs delayed or chained callbacks. The random helpers draw on the Random service,
 * randomString also reads DeviceClock, and delayed calls go to the scheduler. The shorteners build
 * on one another: unitConvert picks one by size, and withUnit settles the decimals for both that
 * it can pick. A series keeps its progress in shared state that runStep passes from one step's
 * continuation to the next.
 */
#include "util/common_util.h"

#include <algorithm>
#include <cctype>

#include "engine/core/DeviceClock.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "protocol/chat.h"
#include "util/string_util.h"

namespace common_util {
namespace {

constexpr double kWan = 1e4;
constexpr double kYi = 1e8;

// The cast matters where char is signed: bytes above 127 would be negative there and never pass
// the comparison.
bool isHigh(char byte) {
    return static_cast<unsigned char>(byte) > 127;
}
std::string plain(double number) {
    return Value(number).toString();
}

/// Shows as many decimals as the count of hundredths needs.
std::string withUnit(double value, double hundredths, bool oneDecimal, const char* unit) {
    // 123 hundredths need two decimals, 120 need one and 200 none; `oneDecimal` only lowers two to
    // one.
    const int decimals = std::fmod(hundredths, 100) == 0 ? 0 : std::fmod(hundredths, 10) == 0 || oneDecimal ? 1 : 2;
    return fmt::format("{:.{}f}{}", value, decimals, unit);
}

/// The steps of a series and how far it has come; the continuations keep it alive.
struct Series {
    std::vector<SeriesStep> steps;
    Task afterEach;
    size_t current = 0;
    Owner lifetime;
};

// Starts the current step and returns; the next one starts when that step calls its continuation.
// Steps that do so at once nest their calls, so the stack grows with their number.
void runStep(const std::shared_ptr<Series>& series) {
    if (series->current >= series->steps.size()) return;
    series->steps[series->current]({&series->lifetime, [series] {
                                        ++series->current;
                                        series->afterEach();
                                        runStep(series);
                                    }});
}

}  // namespace

bool wordValidCheck(std::string_view text, bool allowMinus) {
    // isHigh comes first because std::isalnum is undefined for negative values. An empty text
    // passes, so callers check the length themselves.
    return std::ranges::all_of(
        text, [=](char c) { return (!isHigh(c) && std::isalnum(c)) || c == '_' || (allowMinus && c == '-'); });
}

bool checkStrLen(std::string_view text, size_t minimum, size_t maximum) {
    return text.size() >= minimum && text.size() <= maximum;
}

bool checkUsername(std::string_view name) {
    return checkStrLen(name) && wordValidCheck(name);
}
bool checkPwd(std::string_view password) {
    return checkUsername(password);
}
bool equelStr(std::string_view a, std::string_view b) {
    return string_util::upper(a) == string_util::upper(b);
}

bool is_email(std::string_view text) {
    const size_t at = text.find('@');
    if (text.size() < 6 || at == text.npos || at == 0 || !wordValidCheck(text.substr(0, at))) return false;
    const std::string_view domain = text.substr(at + 1);
    const auto dots = std::ranges::count(domain, '.');
    // A second @ is caught here, since `at` is the first one and the domain holds all that follows
    // it.
    return !domain.starts_with('.') && !domain.ends_with('.') && domain.find("..") == domain.npos &&
           domain.find_first_of("@ \t\r\n\v\f") == domain.npos && dots >= 1 && dots <= 3;
}

// Looks at bytes alone, so any non-ASCII character passes, and so does an empty text.
bool isChineseOnly(std::string_view text) {
    return std::ranges::all_of(text, isHigh);
}
bool isHasChinese(std::string_view text) {
    return std::ranges::any_of(text, isHigh);
}

bool checkAllChinese(std::string_view text) {
    // Every character from U+4E00 to U+9FFF takes three bytes in UTF-8, so another length cannot
    // match and the loop may step by three.
    if (text.empty() || text.size() % 3 != 0) return false;
    for (size_t at = 0; at < text.size(); at += 3) {
        // Texts compare as unsigned bytes, which for UTF-8 is the order of the code points.
        const std::string_view character = text.substr(at, 3);
        // The lower bound is the first two bytes of U+4E00 (e4 b8 80). A prefix sorts before
        // whatever begins with it, while U+4DFF (e4 b7 bf) still sorts below.
        if (character < "\xe4\xb8" || character > "\u9fff") return false;
    }
    return true;
}

bool checkisEndWithChineseFont(std::string_view text) {
    return !text.empty() && isHigh(text.back());
}
double getCharNum(std::string_view text) {
    return ChatText::charactersOf(text);
}

bool is_empty(const Value& value) {
    if (value.isBool()) return !value.asBool();
    return value.isNumber() ? value.asReal() == 0 : value.text().empty() && value.size() == 0;
}

std::vector<std::string> stringSplitToTable(std::string_view text, size_t maximum) {
    const auto all = string_util::characters(text);
    return {all.begin(), all.begin() + std::min(maximum, all.size())};
}

std::string utf8substr(std::string_view text, int first, int last) {
    std::string taken;
    int position = 0;
    for (const std::string_view character : string_util::characters(text)) {
        // The increment stands left of the && so that it runs for every character. Both ends are
        // included: 2 to 3 of "abcd" is "bc".
        if (++position >= first && position <= last) taken += character;
    }
    return taken;
}

std::string checkToTenThousand(double number, bool oneDecimal) {
    if (number < 0) return "-" + checkToTenThousand(-number, oneDecimal);
    if (number < kWan) return plain(number);
    // Rounds to hundredths of a 万 before the decimals are chosen, so that both agree: 19996
    // becomes 200 hundredths and shows as "2万", not "2.00万".
    const double hundreds = std::floor(number / 100 + 0.5);
    return withUnit(hundreds / 100, hundreds, oneDecimal, "万");
}

std::string checkMillion(double number, bool oneDecimal) {
    if (number < 0) return "-" + checkMillion(-number, oneDecimal);
    // 123456789 has 123 hundredths of an 亿 and shows as "1.23亿". Below that, 1234567 becomes
    // "123万", and 999999 is still written out.
    if (number >= kYi) return withUnit(number / kYi, std::floor(number / 1e6), oneDecimal, "亿");
    return number >= 1e6 ? convertToIntNum(number) : plain(number);
}

std::string convertToIntNum(double number) {
    if (number < 0) return "-" + convertToIntNum(-number);
    if (number >= kYi) return formatText("%d亿", number / kYi);
    return number >= kWan ? formatText("%d万", number / kWan) : plain(number);
}

std::string unitConvert(const Value& value, bool oneDecimal) {
    const auto number = value.toNumber();
    if (!number) return value.toString();
    if (*number < 0) return "-" + unitConvert(Value(-*number), oneDecimal);
    // Below one 亿 this keeps decimals where checkMillion would not: 1234567 shows as "123.46万".
    return *number >= kYi ? checkMillion(*number, oneDecimal) : checkToTenThousand(*number, oneDecimal);
}

std::string getShortString(double number, std::string_view separator, int decimals) {
    if (number < 0) return "-" + getShortString(-number, separator, decimals);
    if (number < 1e5) return plain(number);
    const bool huge = number >= kYi;
    // Trailing zeros stay, unlike in withUnit: 200000 gives "20.00万". A negative precision would
    // make fmt throw, hence the lower limit of 0.
    return fmt::format("{:.{}f}{}{}", number / (huge ? kYi : kWan), std::max(decimals, 0), separator,
                       huge ? "亿" : "万");
}

std::string format_percent(double ratio, std::string_view format, int decimals) {
    const double percent = ratio * 100;
    // A fraction too small for the last decimal counts as none: with two decimals, 50.005 is shown
    // as "50%".
    const bool whole = percent - std::floor(percent) < std::pow(0.1, decimals);
    return formatText(format,
                      whole ? formatText("%d%%", percent) : fmt::format("{:.{}f}%", percent, std::max(decimals, 0)));
}

int64_t toCeil(double number) {
    // Rounding to six decimals first keeps floating-point noise from adding one: 3.0000001 gives
    // 3, while 3.01 gives 4.
    return Value(std::ceil(std::round(number * 1e6) / 1e6)).asInt64();
}

double rand(double from, double to) {
    return service<Random>().real(from, to);
}
int randomInt(int from, int to) {
    return int(service<Random>().between(from, to));
}

double randomFloat(double from, double to, int decimals) {
    const double stepsPerUnit = std::pow(10, decimals);
    // Draws a whole number of steps, so both ends can come up: 0 to 1 with one decimal picks from
    // 0 to 10 tenths. The number of steps has to fit an int.
    return from + randomInt(0, int(std::lround((to - from) * stepsPerUnit))) / stepsPerUnit;
}

char randomChar(char first, char last) {
    return char(randomInt(first, last));
}

std::string randomString(int length, int timeDigits) {
    constexpr const char* kClasses[] = {"09", "az", "AZ"};
    const std::string time = formatText("%d", service<DeviceClock>().now());
    // At least one random character stays in front when `length` is positive. The outer max turns
    // the -1 of a zero length into 0, which the substr below needs.
    timeDigits = std::max(0, std::min({timeDigits, length - 1, int(time.size())}));
    std::string text;
    for (int i = timeDigits; i < length; ++i) {
        // The class is drawn before the character, so digits are as likely as lower-case letters
        // although there are fewer of them.
        const char* range = kClasses[randomInt(0, 2)];
        text += randomChar(range[0], range[1]);
    }
    return text + time.substr(time.size() - timeDigits);
}

std::string randomNumString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += randomChar('0', '9');
    return text;
}

std::vector<int> shuffle(int count) {
    std::vector<int> numbers;
    for (int number = 1; number <= count; ++number) numbers.push_back(number);
    service<Random>().shuffle(numbers);
    return numbers;
}

std::map<int, int64_t> mergeGoodsList(const std::vector<GoodsPair>& goods) {
    std::map<int, int64_t> counts;
    // Repeated ids add up, and the map puts the result in ascending order of id.
    for (const GoodsPair& pair : goods) counts[pair.id] += pair.count;
    return counts;
}

std::optional<Picked> getMin(const std::vector<double>& numbers) {
    if (numbers.empty()) return std::nullopt;
    const auto least = std::ranges::min_element(numbers);
    // Among equal numbers the first one wins.
    return Picked{*least, int(least - numbers.begin()) + 1};
}

int64_t missingDays(int day, const std::vector<int>& claimed) {
    if (day < 1) return 0;
    std::vector<int> within;
    for (const int each : claimed) {
        if (each >= 1 && each <= day) within.push_back(each);
    }
    // unique drops only neighbouring duplicates, so the days must be sorted first. For day 5 and
    // claims 2, 2 and 7, one distinct day remains and the result is 4.
    std::ranges::sort(within);
    const auto [last, end] = std::ranges::unique(within);
    return int64_t(day) - (last - within.begin());
}

std::vector<Picked> packageList(double amount, const std::vector<double>& sizes, size_t maximum) {
    std::vector<Picked> packages;
    for (int position = int(sizes.size()); position >= 1; --position) {
        const double size = sizes[position - 1];
        // Larger sizes go first: 70 with sizes 10 and 30 gives 30, 30, 10 at positions 2, 2, 1. A
        // size of 0 would never use up the amount, so it is skipped.
        for (; size > 0 && size <= amount && packages.size() < maximum; amount -= size)
            packages.push_back({size, position});
    }
    return packages;
}

Color colorFromString(const Value& value) {
    std::string_view digits = value.text();
    if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
    if (digits.starts_with('#')) digits.remove_prefix(1);
    const auto component = [&](size_t index, const char* field) {
        // A map's named field is tried first; the entry at the index is the fallback, which serves
        // lists.
        if (!value.isText()) return uint8_t(value[field].asInt(value[index].asInt()));
        const std::string pair(digits.substr(std::min(index * 2, digits.size()), 2));
        // Each pair is parsed as the red part of a full colour, so an unreadable pair leaves the
        // other two intact. The std::min above keeps substr from throwing on short texts.
        return Color::parse(pair + "0000").value_or(Color::rgb(0)).r;
    };
    return {component(0, "r"), component(1, "g"), component(2, "b")};
}

std::string colorToString(Color color) {
    return formatText("%02x%02x%02x", color.r, color.g, color.b);
}

TimerId doSthDelay(double seconds, Task task) {
    return scheduler().scheduleOnce(task, seconds);
}
TimerId doSthNextFrame(Task task) {
    return doSthDelay(0, task);
}

// The first step runs inside this call. With no steps nothing happens, and `afterEach` is not
// called either.
void series(std::vector<SeriesStep> steps, Task afterEach) {
    runStep(std::make_shared<Series>(Series{std::move(steps), afterEach}));
}

}  // namespace common_util
