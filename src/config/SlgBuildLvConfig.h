#pragma once

#include <map>

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "types/AttrTriple.h"
#include "types/HallBuildingType.h"

/// A building type, or a technology, and the level it must have reached.
struct LevelNeed {
    int id = 0;
    int lv = 0;
    FIELDS(id, lv)
};

/// A building's limits of one `E_BUILDING_LIMIT_TYPE`: (limit type, id, value) in the order the row gives them.
using BuildingLimits = std::map<int, AttrList>;

/// A level of a home building type; what the building is at that level and what its next level needs.
struct SlgBuildLvRow {
    int id = 0;
    std::string name;
    std::string imgName;
    /// The building's skeleton animation.
    std::string anmation;
    std::string desc;
    /// Seconds the next level takes, before the world's build speed.
    int64_t need_time = 0;
    int64_t build_prosperity = 0;
    AttrList up_condition;
    std::vector<LevelNeed> up_need_builds;
    AttrList up_need_reource;
    /// For the cave: what the power manual expects of each category at this level.
    std::vector<int64_t> power_streng;
    /// The limits that this level sets: (limit type, id, value).
    AttrList limit_param;
    /// In 1/10000.
    int scale = 10000;
    std::string open_fun;
    /// The castle's figure on the world map: a frame of the world actor atlas, and an animation over it ("" for none).
    std::string map_imgName;
    std::string map_spine;
    FIELDS(id, name, imgName, anmation, desc, need_time, build_prosperity, up_condition, up_need_builds,
           up_need_reource, power_streng, limit_param, scale, open_fun, map_imgName, map_spine)

    /// `limit_param` by limit type, worked out at load.
    BuildingLimits limits;

    std::string iconPath() const { return formatText("uires/icon/building/%s.png", imgName); }
    /// The limits of one type, empty without any.
    const AttrList& limitsOf(E_BUILDING_LIMIT_TYPE type) const;
    /// The value of the first limit of that type, and with that id when one is given; 0 without one.
    int64_t limitValue(E_BUILDING_LIMIT_TYPE type, std::optional<int> id = {}) const;

    static constexpr int idOf(Code buildingType, int level) {
        return clampedTo<int>(int64_t(buildingType) * 100 + level);
    }
};

void groupBuildingLimits(std::vector<SlgBuildLvRow>& rows);

inline const ConfigTable<SlgBuildLvRow> SlgBuildLvConfig{"SlgBuildLvConfig", groupBuildingLimits};

/// A building of the home base, and the function whose conditions open it.
struct SlgBuildOpenRow {
    int id = 0;
    int func_id = 0;
    std::string name;
    std::string imgName;
    std::string map_spine;
    int scale = 10000;
    FIELDS(id, func_id, name, imgName, map_spine, scale)
};

inline const ConfigTable<SlgBuildOpenRow> SlgBuildOpenConfig{"SlgBuildOpenConfig"};

/// Cave level → the buildings whose function opens at that cave level.
extern const Derived<std::map<int, std::vector<int>>> SlgBuildOpenLvOpenIdList;
