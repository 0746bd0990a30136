#pragma once

#include "config/ConfigTable.h"

/// A level of a home building.
struct SlgBuildLvRow {
    int id = 0;
    std::string name;
    FIELDS(id, name)

    static constexpr int idOf(Code buildingType, int level) { return buildingType * 100 + level; }
};

inline const ConfigTable<SlgBuildLvRow> SlgBuildLvConfig{"SlgBuildLvConfig"};
