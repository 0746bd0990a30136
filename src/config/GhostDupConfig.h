#pragma once

#include "config/ConfigTable.h"

/// A floor of the ghost tower: how much of the line-up it opens, and how far below the best floor passed a fight may
/// be skipped.
struct GhostDupRow {
    int id = 0;
    /// The section fought on the floor.
    int dup_id = 0;
    int bat_att_num = 0;
    int bat_tal_num = 0;
    /// 1: halos count from this floor on.
    int open_restrain = 0;
    /// Floors at most this one may skip their fights once this floor is passed.
    int dh_fast_bat = 0;
    FIELDS(id, dup_id, bat_att_num, bat_tal_num, open_restrain, dh_fast_bat)
};

inline const ConfigTable<GhostDupRow> GhostDupConfig{"GhostDupConfig"};
