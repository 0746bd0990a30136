#pragma once

#include "config/ConfigTable.h"
#include "types/CommType.h"

/// A kind of league gift box; `icon` is a whole path.
struct LeagueGiftRow {
    int id = 0;
    std::string sName;
    std::string desc;
    std::string icon;
    E_COLOR_TYPE quality{};
    int effect_ani = 0;
    FIELDS(id, sName, desc, icon, quality, effect_ani)
};

inline const ConfigTable<LeagueGiftRow> LeagueGiftConfig{"LeagueGiftConfig"};
