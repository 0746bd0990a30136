#pragma once

#include "config/ConfigTable.h"

/// A level of a home building.
struct SlgBuildLvRow {
    int id = 0;
    std::string name;
    std::string imgName;
    /// For the cave: what the power manual expects of each category at this level.
    std::vector<int64_t> power_streng;
    FIELDS(id, name, imgName, power_streng)

    std::string iconPath() const { return formatText("uires/icon/building/%s.png", imgName); }

    static constexpr int idOf(Code buildingType, int level) { return buildingType * 100 + level; }
};

inline const ConfigTable<SlgBuildLvRow> SlgBuildLvConfig{"SlgBuildLvConfig"};
