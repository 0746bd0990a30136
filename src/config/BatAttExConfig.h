#pragma once

#include "config/ConfigTable.h"

/// An attendant that takes another card's place in the middle of a scripted fight.
struct BatAttExRow {
    int id = 0;
    int att_id = 0;
    int breach = 0;
    int skill_id = 0;
    /// Played before the swap; 0 for none.
    int story_id = 0;
    /// What the newcomer does, in a sentence.
    std::string att_desc;
    FIELDS(id, att_id, breach, skill_id, story_id, att_desc)
};

inline const ConfigTable<BatAttExRow> BatAttExConfig{"BatAttExConfig"};
