#pragma once

#include "config/ConfigTable.h"

/// How a counter recovers. Its id is an `E_ROLE_RECOVER_ATTR`, or 6 or 7 for the random shops' free refreshes.
struct RecoverRow {
    int id = 0;
    /// Seconds for each recovery.
    int interval = 0;
    int64_t limit = 0;
    /// The first is what one recovery brings.
    std::vector<int> revover_num;
    FIELDS(id, interval, limit, revover_num)
};

inline const ConfigTable<RecoverRow> RecoverConfig{"RecoverConfig"};
