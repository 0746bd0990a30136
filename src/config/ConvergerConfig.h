#pragma once

#include "config/ConfigTable.h"

/// A slot of the training platform: when it becomes available and what unlocking it costs.
struct ConvergerRow {
    int id = 0;
    /// The platform level and the VIP level it needs.
    int converger_lv = 0;
    int vip_lv = 0;
    /// Gold; 0 opens by itself.
    int64_t cost = 0;
    FIELDS(id, converger_lv, vip_lv, cost)
};

inline const ConfigTable<ConvergerRow> ConvergerConfig{"ConvergerConfig"};
