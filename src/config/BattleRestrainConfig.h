#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// One step of a race's resonance (the halo): three, four or five attendants of one race in a line-up. The id is
/// race * 10 + count, 0 for a line-up without resonance; the monster-dungeon steps carry 100 more. The server applies
/// the effect; the client reads the texts and the attribute bonus.
struct BattleRestrainRow {
    int id = 0;
    /// The race of the step, 1 to 4; 0 without resonance.
    int type = 0;
    /// The race whose resonance this step restrains.
    int r_type = 0;
    /// Basis points: more damage dealt to, and less taken from, a line-up of that resonance or of none.
    int restain = 0;
    int be_restain = 0;
    /// Bonus to every attendant's fight attributes, in basis points.
    AttrList attr_percent;
    std::vector<int> buff_id;
    int icon = 0;
    std::string title;
    std::string type_title;
    std::string desc;
    FIELDS(id, type, r_type, restain, be_restain, attr_percent, buff_id, icon, title, type_title, desc)
};

inline const ConfigTable<BattleRestrainRow> BattleRestrainConfig{"BattleRestrainConfig"};
