#pragma once

#include "config/ConfigTable.h"

/// A level of a technology.
struct SlgTechLvRow {
    int id = 0;
    std::string name;
    FIELDS(id, name)

    static constexpr int idOf(Code tech, int level) { return tech * 100 + level; }
};

inline const ConfigTable<SlgTechLvRow> SlgTechLvConfig{"SlgTechLvConfig"};
