#pragma once

#include "config/ConfigTable.h"

/// A stock slogan for an entry of the ladder.
struct BowSsSloganRow {
    int id = 0;
    std::string slogan;
    FIELDS(id, slogan)
};

inline const ConfigTable<BowSsSloganRow> BowSsSloganConfig{"BowSsSloganConfig"};
