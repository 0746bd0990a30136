/*
 * Works out day ranges, month lists and investment rounds from the row ids of the sign-in tables.
 */
#include "config/ActivityLoginConfig.h"

#include <algorithm>

int lastLoginDay() {
    // The count equals the last day only while days run from 1 without gaps.
    return int(ActivityLoginConfig.getIds().size());
}

std::pair<int, int> loginDayWindow(int page) {
    const int first = page <= 0 ? 8 : page * 30 + 1;
    // With 45 days, page 1 is 31 to 45; page 2 would be 61 to 45, an empty range.
    return {first, std::min((page + 1) * 30, lastLoginDay())};
}

std::map<int, std::vector<int>> groupSignDays() {
    std::map<int, std::vector<int>> months;
    for (const ActivitySignRow& row : ActivitySignConfig) months[row.month()].push_back(row.id);
    return months;
}

std::vector<int> signDaysOf(int month, int daysInMonth) {
    // Without this, an empty map would have its end dereferenced below.
    if (SignDaysByMonth->empty()) return {};
    const auto found = SignDaysByMonth->upper_bound(std::max(month, 1));
    // Takes the nearest month at or before the one asked: with months 1 to 3, month 5 shows month
    // 3.
    const std::vector<int>& days = found == SignDaysByMonth->begin() ? found->second : std::prev(found)->second;
    return {days.begin(), days.begin() + std::clamp(daysInMonth, 0, int(days.size()))};
}

int investRounds() {
    const std::vector<int>& ids = ActivityInvestAwardConfig.getIds();
    // Relies on the highest id standing last: 47 gives round 4.
    return ids.empty() ? 0 : ids.back() / 10;
}

int investRound(int serverRound) {
    // The inner `max` keeps the upper bound at 1 for an empty table, as `clamp` needs ordered
    // bounds.
    return std::clamp(serverRound, 1, std::max(investRounds(), 1));
}

std::vector<int> investDays(int serverRound) {
    const int round = investRound(serverRound);
    std::vector<int> days;
    for (int day = 1; day <= 7; ++day) {
        if (ActivityInvestAwardConfig.contains(round * 10 + day)) days.push_back(round * 10 + day);
    }
    return days;
}

AttrTriple investTotal(int serverRound) {
    AttrTriple total;
    for (const int id : investDays(serverRound)) {
        const AttrList& award = ActivityInvestAwardConfig.at(id).award;
        if (award.empty()) continue;
        total = {award[0].type, award[0].subtype, total.num + award[0].num};
    }
    return total;
}
