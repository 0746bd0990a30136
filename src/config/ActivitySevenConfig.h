#pragma once

#include "config/ConfigTable.h"

/// A day of the seven-day event, by the server's open day; `rank_id` 0 is a day without a ranking.
struct ActivitySevenRow {
    int id = 0;
    int rank_id = 0;
    FIELDS(id, rank_id)
};

inline const ConfigTable<ActivitySevenRow> ActivitySevenConfig{"ActivitySevenConfig"};
