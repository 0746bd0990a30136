#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A level of a home building.
struct SlgBuildLvRow {
    int id = 0;
    std::string name;
    std::string imgName;
    /// For the cave: what the power manual expects of each category at this level.
    std::vector<int64_t> power_streng;
    /// The limits that this level sets, by kind.
    AttrList limit_param;
    /// The castle's figure on the world map: a frame of the world actor atlas, and an animation over it ("" for none).
    std::string map_imgName;
    std::string map_spine;
    FIELDS(id, name, imgName, power_streng, limit_param, map_imgName, map_spine)

    std::string iconPath() const { return formatText("uires/icon/building/%s.png", imgName); }

    static constexpr int idOf(Code buildingType, int level) { return buildingType * 100 + level; }
};

inline const ConfigTable<SlgBuildLvRow> SlgBuildLvConfig{"SlgBuildLvConfig"};
