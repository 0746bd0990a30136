/*
 * Finds rows of the arena tables for a score, a place or a round. The loops rely on the tables
 * being walked in ascending id order, so the last match is the highest id.
 */
#include "config/BowConfig.h"

#include <algorithm>

int bowSectionOfScore(int64_t score) {
    int section = 1;
    for (const BowSectionRow& row : BowSectionConfig) {
        if (row.score <= score) section = row.id;
    }
    return section;
}

int bowSeasonMonsterDungeon(int64_t score) {
    constexpr int kMonsterDungeons = 900000;
    constexpr int kStrongestMonster = 12;
    // A score in section 1 gives 900002. Section 11 gives 900012, and so do the sections above it.
    return kMonsterDungeons + std::min(kStrongestMonster, bowSectionOfScore(score) + 1);
}

int bowBoardBandOfPlace(int place) {
    const std::vector<int> ids = BowRankConfig.getIds();
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        if (BowRankConfig.at(*id).from() <= place) return *id;
    }
    // The number of rows equals the last id only while the ids run from 1 without gaps.
    return int(ids.size());
}

std::optional<int> ladderBandOfPlace(const ConfigTable<BowAwardRow>& table, int place) {
    std::optional<int> band;
    for (const BowAwardRow& row : table) {
        if (row.holds(place)) band = row.id;
    }
    return band;
}

int lundaoMaxId() {
    const std::vector<int> ids = BowLundaoConfig.getIds();
    return ids.empty() ? 0 : ids.back();
}

int lundaoBoxOf(int round) {
    const BowLundaoRow* row = BowLundaoConfig.find(round);
    return row ? row->box : 1;
}
