#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A floor of the monster dungeon; floors run from 1 without gaps.
struct MkMonsterDupRow {
    int id = 0;
    std::string name;
    /// The section fought on the floor.
    int dup_id = 0;
    /// The server's drops.
    std::vector<int> drop_id;
    AttrList first_thru;
    /// What one sweep of the floor shows.
    AttrList show_award;
    FIELDS(id, name, dup_id, drop_id, first_thru, show_award)
};

inline const ConfigTable<MkMonsterDupRow> MkMonsterDupConfig{"MkMonsterDupConfig"};
