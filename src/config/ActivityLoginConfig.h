#pragma once

#include <map>

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// The reward of a login day; days run from 1 without gaps.
struct ActivityLoginRow {
    int id = 0;
    /// The title in the login-days list.
    std::string desc;
    /// The day card of the seven-day sign-in, on days 1 to 7.
    std::string img_icon;
    std::string img_name;
    AttrList award;
    FIELDS(id, desc, img_icon, img_name, award)

    std::string iconPath() const { return formatText("uires/active/%s.png", img_icon); }
    std::string namePath() const { return formatText("gameres/fonts/word/%s.png", img_name); }
};

inline const ConfigTable<ActivityLoginRow> ActivityLoginConfig{"ActivityLoginConfig"};

/// The last login day with a reward.
int lastLoginDay();
/// The login days that the long login-days list shows on page `page` (0 first): 8 to 30, 31 to 60 and so on.
std::pair<int, int> loginDayWindow(int page);

/// A day of the monthly sign-in, keyed month index × 100 + day.
struct ActivitySignRow {
    int id = 0;
    /// Only the first is given.
    AttrList sign_award;
    FIELDS(id, sign_award)

    int month() const { return id / 100; }
    int day() const { return id % 100; }
};

inline const ConfigTable<ActivitySignRow> ActivitySignConfig{"ActivitySignConfig"};

/// The row ids of each month index, by day.
std::map<int, std::vector<int>> groupSignDays();
inline const Derived<std::map<int, std::vector<int>>> SignDaysByMonth{groupSignDays};
/// The days the sign-in grid shows in month index `month` (1 the server's opening month), a month of `daysInMonth`.
std::vector<int> signDaysOf(int month, int daysInMonth);

/// A day of an investment round, keyed round × 10 + day.
struct ActivityInvestAwardRow {
    int id = 0;
    /// The day's main reward, then its extra one.
    AttrList award;
    FIELDS(id, award)
};

inline const ConfigTable<ActivityInvestAwardRow> ActivityInvestAwardConfig{"ActivityInvestAwardConfig"};

int investRounds();
/// The server's round brought within the table.
int investRound(int serverRound);
/// The seven row ids of a round.
std::vector<int> investDays(int serverRound);
/// The sum of the round's main rewards, in the kind of its last day's.
AttrTriple investTotal(int serverRound);
