#pragma once

#include "config/ConfigTable.h"

/// A daily-dungeon group: one section per difficulty, in order.
struct DailyDungeonRow {
    int id = 0;
    /// 1 six-path group, 2 three-realm group.
    int type = 1;
    std::string name;
    std::string award_desc;
    /// 1: the difficulties after the first take only the attendants of `eff_att`.
    int limit = 0;
    std::vector<int> eff_att;
    std::vector<int> dup_id_list;
    /// The attendants' attributes in these fights, in 1/10000.
    int attr_multi = 10000;
    FIELDS(id, type, name, award_desc, limit, eff_att, dup_id_list, attr_multi)
};

inline const ConfigTable<DailyDungeonRow> DailyDungeonConfig{"DailyDungeonConfig"};
