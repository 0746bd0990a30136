#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// An award band of the championship's ranks: group 1 in cultivation experience, group 2 in guild donation points.
struct CrossChampionRankAwardRow {
    int id = 0;
    int type = 1;
    /// One rank, or the first and the last of a range.
    std::vector<int> award_range;
    AttrList award;
    std::string rank_name;
    int award_icon = 0;
    int quality = 0;
    FIELDS(id, type, award_range, award, rank_name, award_icon, quality)

    std::string iconPath() const { return formatText("uires/icon/goods/%s.png", award_icon); }
};

inline const ConfigTable<CrossChampionRankAwardRow> CrossChampionRankAwardConfig{"CrossChampionRankAwardConfig"};
