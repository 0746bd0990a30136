#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A section of a dungeon.
struct DungeonRow {
    int id = 0;
    std::string name;
    AttrList condition;
    int monster_id = 0;
    FIELDS(id, name, condition, monster_id)
};

inline const ConfigTable<DungeonRow> DungeonConfig{"DungeonConfig"};
