#pragma once

#include "config/ConfigTable.h"

/// An item whose use gives a row of `RoleResConfig`.
struct AppearanceCardRow {
    int tid = 0;
    int appearance = 0;
    /// 0 for good.
    int days = 0;
    FIELDS(tid, appearance, days)
};

inline const ConfigTable<AppearanceCardRow> AppearanceCardConfig{"AppearanceCardConfig"};
