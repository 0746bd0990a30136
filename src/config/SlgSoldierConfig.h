#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A soldier level: what one soldier adds to the line-up's fight attributes.
struct SlgSoldierRow {
    int id = 0;
    int lv = 0;
    AttrList add_attr;
    FIELDS(id, lv, add_attr)
};

inline const ConfigTable<SlgSoldierRow> SlgSoldierConfig{"SlgSoldierConfig"};
