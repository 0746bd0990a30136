/*
 * Answers questions about guild levels, jobs and token awards from the config tables and keeps no
 * state. Level lookups share one helper that pulls the level into the table's range.
 */
#include "config/LeagueConfig.h"

#include <algorithm>

namespace {

const LeagueLevelRow* levelRow(int level) {
    const int rows = int(std::ssize(LeagueConfig));
    // std::clamp needs a low bound no higher than its high one, so an empty table is caught first.
    return rows == 0 ? nullptr : LeagueConfig.find(std::clamp(level, 1, rows));
}

}  // namespace

int leagueLevelOf(int64_t exp) {
    int level = 1;
    for (const LeagueLevelRow& row : LeagueConfig) {
        // The last row reached wins, which relies on thresholds that rise with the rows.
        if (row.exp <= exp) level = row.id;
    }
    return std::min(level, std::max(1, int(std::ssize(LeagueConfig))));
}

int leagueMemberLimit(int level) {
    const LeagueLevelRow* row = levelRow(level);
    return row ? row->member_limit : 0;
}

int64_t leagueLevelExp(int level) {
    const LeagueLevelRow* row = levelRow(level);
    return row ? row->exp : 0;
}

bool leagueJobHoldsRight(std::optional<int> job, int LeagueJobRow::*right) {
    if (!job || *job <= 0 || *job >= int(std::ssize(LeagueJobConfig))) return false;
    const LeagueJobRow* row = LeagueJobConfig.find(*job);
    return row && row->*right == 1;
}

int64_t leagueTopTokenNum() {
    const std::vector<int> ids = LeagueTokenAwardConfig.getIds();
    return ids.empty() ? 0 : LeagueTokenAwardConfig.at(ids.back()).num;
}
