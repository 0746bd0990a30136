#pragma once

#include "config/ConfigTable.h"

/// A product that is sold for money.
struct RechargeRow {
    int id = 0;
    int type = 0;
    FIELDS(id, type)
};

inline const ConfigTable<RechargeRow> RechargeConfig{"RechargeConfig"};
