#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A soldier level: what one soldier costs and carries, and what it adds to the line-up's fight attributes.
struct SlgSoldierRow {
    int lv = 0;
    std::string imgName;
    /// What one soldier carries, before the world's loading factor.
    int64_t loads = 0;
    AttrList need_reource;
    /// Damage and resistance levels.
    AttrList level_attr;
    /// In 1/10000 per soldier.
    AttrList add_attr;
    FIELDS(lv, imgName, loads, need_reource, level_attr, add_attr)
};

inline const ConfigTable<SlgSoldierRow> SlgSoldierConfig{"SlgSoldierConfig"};
