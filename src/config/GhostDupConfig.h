#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A floor of the tower: the fight on it, how much of the line-up it opens, what opens it and its first-pass award.
struct GhostDupRow {
    int id = 0;
    std::string name;
    /// The cultivation rank the floor needs to open; 0 for none.
    int dh_limit = 0;
    /// Floors at most this one may skip their fights once this floor is the best passed.
    int dh_fast_bat = 0;
    /// The section fought on the floor.
    int dup_id = 0;
    std::vector<int> drop_id;
    /// 1: the floor gives an extra award.
    std::vector<int> ex_award;
    int bat_att_num = 0;
    int bat_tal_num = 0;
    /// 1: halos count from this floor on.
    int open_restrain = 0;
    /// Claimable once the floor has ever been passed; empty for none.
    AttrList first_thru;
    /// The goods icon of the first-pass award; 0 for none.
    int award_icon = 0;
    FIELDS(id, name, dh_limit, dh_fast_bat, dup_id, drop_id, ex_award, bat_att_num, bat_tal_num, open_restrain,
           first_thru, award_icon)
};

inline const ConfigTable<GhostDupRow> GhostDupConfig{"GhostDupConfig"};

/// Whether a floor may be fought without its playback once `best` is the best floor passed (0 for none).
inline bool ghostFloorSkippable(int floor, int best) {
    const GhostDupRow* row = best > 0 ? GhostDupConfig.find(best) : nullptr;
    return row && floor <= row->dh_fast_bat;
}
