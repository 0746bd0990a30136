#pragma once

#include <map>

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// What a band of places in a ranking wins. The id divided by 100 is its award group.
struct RankCommonAwardRow {
    int id = 0;
    std::string rank_name;
    /// One place, the first and the last, or the first and 0 for every place from there on.
    std::vector<int> award_range;
    AttrList award;
    /// The item whose icon stands for the band.
    int award_icon = 0;
    int quality = 0;
    FIELDS(id, rank_name, award_range, award, award_icon, quality)

    bool covers(int place) const;
};

inline const ConfigTable<RankCommonAwardRow> RankCommonAwardConfig{"RankCommonAwardConfig"};

/// The bands of each award group, by ascending id.
extern const Derived<std::map<int, std::vector<RankCommonAwardRow>>> RankCommonAwardTypeMap;
