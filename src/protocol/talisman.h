#pragma once

#include "engine/core/Fields.h"

/// A soul type of a talisman, with the levels of its cells.
struct SoulWireEntry {
    int type = 0;
    int idx_1 = 0;
    int idx_2 = 0;
    int idx_3 = 0;
    int64_t exp = 0;
    FIELDS(type, idx_1, idx_2, idx_3, exp)
};

/// A talisman as the server sends it.
struct TalismanWireRecord {
    int64_t id = 0;
    int tid = 0;
    int level = 0;
    int64_t exp = 0;
    int star = 1;
    int is_lock = 1;
    int t_soul_level = 0;
    std::vector<SoulWireEntry> t_soul_list = {};
    FIELDS(id, tid, level, exp, star, is_lock, t_soul_level, t_soul_list)
};
