#pragma once

#include <algorithm>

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

/// A recovering counter as it was last counted: its value, and when it next recovers (0 while it is full).
struct RecoveringCount {
    int64_t value = 0;
    int64_t nextAt = 0;
    bool operator==(const RecoveringCount&) const = default;
};

/// The counter as a reading at `now` gives it: every recovery that has fallen due by then is counted, up to the
/// limit, and the clock stops once it is full.
inline RecoveringCount recoveredBy(const RecoverRow& rule, RecoveringCount counter, int64_t now) {
    if (counter.nextAt == 0 || now < counter.nextAt || rule.interval <= 0) return counter;
    const int64_t recoveries = (now - counter.nextAt) / rule.interval + 1;
    counter.value = std::min(counter.value + recoveries * rule.revover_num.at(0), rule.limit);
    counter.nextAt = counter.value >= rule.limit ? 0 : counter.nextAt + recoveries * rule.interval;
    return counter;
}
