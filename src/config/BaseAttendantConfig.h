#pragma once

#include "config/ConfigTable.h"

/// A kind of attendant; `ex_name` is the epithet that follows its name.
struct BaseAttendantRow {
    int id = 0;
    std::string name;
    std::string ex_name;
    int rarity = 0;
    FIELDS(id, name, ex_name, rarity)
};

inline const ConfigTable<BaseAttendantRow> BaseAttendantConfig{"BaseAttendantConfig"};
