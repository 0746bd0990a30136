#pragma once

#include "config/ConfigTable.h"
#include "types/CommType.h"

/// A kind of league gift box; `icon` and `res` are whole paths. Type 1 is a member's gift, naming its sender; type 2
/// the guild's big gift, whose filling `max_progress` measures and `res` shows.
struct LeagueGiftRow {
    int id = 0;
    std::string sName;
    std::string desc;
    std::string icon;
    E_COLOR_TYPE quality{};
    int type = 1;
    int add_score = 0;
    int64_t max_progress = 0;
    std::string res;
    int effect_ani = 0;
    std::vector<int> drops;
    FIELDS(id, sName, desc, icon, quality, type, add_score, max_progress, res, effect_ani, drops)
};

inline const ConfigTable<LeagueGiftRow> LeagueGiftConfig{"LeagueGiftConfig"};
