#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// One thing that an activity offers.
struct ActivityContentRow {
    int id = 0;
    int activity_id = 0;
    /// The kind of content; 24 is a special drop.
    int type = 0;
    /// The goal comes first.
    std::vector<int> value;
    std::string desc;
    AttrList award;
    /// For a special drop: position n names the preview list of the sections whose place in it is n.
    std::vector<int> param;
    int order = 0;
    /// The VIP level that claiming it needs.
    int vip = 0;
    FIELDS(id, activity_id, type, value, desc, award, param, order, vip)
};

inline const ConfigTable<ActivityContentRow> ActivityContentConfig{"ActivityContentConfig"};
