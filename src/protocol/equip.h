#pragma once

#include "engine/core/Fields.h"

/// A piece of equipment as the server sends it; `lv` is its refine level.
struct rec_equip {
    int64_t id = 0;
    int tid = 0;
    int lv = 0;
    FIELDS(id, tid, lv)
};

/// What is worn at one position of the line-up.
struct rec_equip_queue {
    int pos = 0;
    std::vector<rec_equip> equips = {};
    FIELDS(pos, equips)
};
