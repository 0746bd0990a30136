/*
 * Looks up the days and points awards of the seven-day event by set, the `act_flag` that ties rows
 * of both tables together.
 */
#include "config/ActivitySevenConfig.h"

#include <algorithm>

std::vector<int> ActivitySevenRow::activities() const {
    std::vector<int> ids;
    for (const int id : {activity_id_1, activity_id_2, activity_id_3}) {
        // Places 12, 0 and 15 give 12 and 15, in that order.
        if (id != 0) ids.push_back(id);
    }
    return ids;
}

int sevenDaySet(int day) {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day);
    // Not 0, which is what a row without a flag carries.
    return row == nullptr ? -1 : row->act_flag;
}

std::vector<int> sevenDaysOf(int set) {
    std::vector<int> ids;
    for (const ActivitySevenRow& row : ActivitySevenConfig) {
        if (row.act_flag == set) ids.push_back(row.id);
    }
    return ids;
}

std::vector<int> sevenAwardsOf(int set) {
    std::vector<int> ids;
    for (const ActivitySevenAwardRow& row : ActivitySevenAwardConfig) {
        if (row.act_flag == set) ids.push_back(row.id);
    }
    return ids;
}

int sevenTopScore(int set) {
    // Compares every score, so row order does not matter; a set without awards gives 0.
    int top = 0;
    for (const int id : sevenAwardsOf(set)) top = std::max(top, ActivitySevenAwardConfig.at(id).score);
    return top;
}
