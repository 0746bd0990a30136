#pragma once

#include <map>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Scheduler.h"

/// Small things that every feature uses. Those for nodes are in `view_util.h`, those for sound in `sound_util.h`.
namespace common_util {

// ---- Text checks; lengths count bytes
bool wordValidCheck(std::string_view text, bool allowMinus = false);
bool checkStrLen(std::string_view text, size_t minimum = 6, size_t maximum = 16);
bool checkUsername(std::string_view name);
bool checkPwd(std::string_view password);
/// Equal but for the case of ASCII letters.
bool equelStr(std::string_view a, std::string_view b);
bool is_email(std::string_view text);
/// Asks the number-segment service; a failed lookup answers false.
void is_phone(const Value& number, Callback<void(bool)> answer);
/// No byte is ASCII.
bool isChineseOnly(std::string_view text);
bool isHasChinese(std::string_view text);
/// Not empty, and all of it between U+4E00 and U+9FFF.
bool checkAllChinese(std::string_view text);
bool checkisEndWithChineseFont(std::string_view text);
/// The length in which a three-byte character counts 1.
double getCharNum(std::string_view text);
/// Absent, false, 0, or an empty text, list or map.
bool is_empty(const Value& value);

// ---- Characters, counted from 1
std::vector<std::string> stringSplitToTable(std::string_view text, size_t maximum = SIZE_MAX);
std::string utf8substr(std::string_view text, int first, int last);

// ---- Numbers
/// A number below zero is shortened as its size is, after a minus sign.
/// 12345 is "1.23万".
std::string checkToTenThousand(double number, bool oneDecimal = false);
/// Whole 万 from a million, 亿 with decimals.
std::string checkMillion(double number, bool oneDecimal = false);
/// Whole 万 or whole 亿.
std::string convertToIntNum(double number);
/// How counts of items and currencies are shown. What is no number is shown as it is.
std::string unitConvert(const Value& number, bool oneDecimal = false);
/// Plain below 100000.
std::string getShortString(double number, std::string_view separator = "", int decimals = 2);
/// 0.1234 is "12.34%".
std::string format_percent(double ratio, std::string_view format = "%s", int decimals = 2);
/// Rounds up, ignoring what lies beyond six decimals.
int64_t toCeil(double number);

// ---- Chance
double rand(double from, double to);
/// A whole number, both ends included.
int randomInt(int from, int to);
double randomFloat(double from, double to, int decimals = 1);
char randomChar(char first, char last);
/// Letters and digits, ending in the last `timeDigits` digits of the Unix time.
std::string randomString(int length, int timeDigits = 0);
std::string randomNumString(int length);
/// The numbers 1 to `count` in random order. `Random::shuffle` shuffles any list.
std::vector<int> shuffle(int count);

// ---- Lists
struct GoodsPair {
    int id = 0;
    int64_t count = 0;
};
std::map<int, int64_t> mergeGoodsList(const std::vector<GoodsPair>& goods);
std::string goodsListToString(const std::vector<GoodsPair>& goods, std::string_view separator = ",");

/// A number of a list with its position, counted from 1.
struct Picked {
    double value = 0;
    int position = 0;
    bool operator==(const Picked&) const = default;
};
std::optional<Picked> getMin(const std::vector<double>& numbers);
/// How many of the days 1 to `day` are missing from `claimed`, each counted once; none below day 1. Counted without
/// walking the days, so a day at the top of its type costs what a small one does.
int64_t missingDays(int day, const std::vector<int>& claimed);
/// Splits the amount greedily into the ascending sizes; what no size fits is dropped.
std::vector<Picked> packageList(double amount, const std::vector<double>& sizes, size_t maximum = SIZE_MAX);

// ---- Digests and files
/// 32 upper-case hexadecimal digits.
std::string md5(const Value& value);
/// With no target, the source's path less the suffix. On the desktop the source stays.
void renameFile(const std::string& source, std::string target = "", std::string_view suffix = ".tmp");
/// Creates the folder when it is missing; true when it was there.
bool checkDir(const std::string& path);
bool checkDirNew(const std::string& path);

// ---- Colours
/// From "#rrggbb", "0xrrggbb", "rrggbb", a list or a map of r, g, b; what cannot be read is 0.
Color colorFromString(const Value& value);
std::string colorToString(Color color);
/// The colour itself, or its partner in the second colour scheme.
Color colorConvert(Color color, bool secondScheme);

// ---- Timed calls; they end with the task's owner
TimerId doSthDelay(double seconds, Task task);
TimerId doSthNextFrame(Task task);

/// One step of a series; it calls `next` when it is done.
using SeriesStep = Callback<void(Task next)>;
/// Runs the steps one after another, and `afterEach` whenever one is done.
void series(std::vector<SeriesStep> steps, Task afterEach = {});

}  // namespace common_util
