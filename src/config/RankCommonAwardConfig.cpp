/*
 * Groups the award bands by id / 100, so that ids 300 to 399 share group 3, and tells whether a
 * place falls within a band.
 */
#include "config/RankCommonAwardConfig.h"

namespace {

constexpr int kIdsInGroup = 100;

std::map<int, std::vector<RankCommonAwardRow>> groupBands() {
    std::map<int, std::vector<RankCommonAwardRow>> groups;
    for (const int id : RankCommonAwardConfig.getIds())
        groups[id / kIdsInGroup].push_back(RankCommonAwardConfig.get(id));
    return groups;
}

}  // namespace

const Derived<std::map<int, std::vector<RankCommonAwardRow>>> RankCommonAwardTypeMap{groupBands};

bool RankCommonAwardRow::covers(int place) const {
    if (award_range.empty() || place < award_range.front()) return false;
    // {4, 10} covers 4 to 10, {3} only 3.
    return award_range.back() == 0 || place <= award_range.back();
}
