#pragma once

#include <map>

#include "protocol/Command.h"

/// A building's id is its `E_BUILDING_TYPE` times ten, plus its number among those of that type.
constexpr int buildingIdOf(int buildingType, int number = 1) {
    return buildingType * 10 + number;
}
constexpr int buildingTypeOf(int buildingId) {
    return buildingId / 10;
}

struct HomeLevel {
    int id = 0;
    int lv = 0;
    FIELDS(id, lv)
};

struct HomeResource {
    /// An `E_BUILDING_SOURCE`.
    int id = 0;
    int64_t num = 0;
    FIELDS(id, num)
};

struct s2c_home_info {
    int code = 0;
    std::vector<HomeLevel> building;
    std::vector<HomeResource> resource;
    FIELDS(code, building, resource)
};

struct s2c_home_resources {
    std::vector<HomeResource> resource;
    FIELDS(resource)
};

struct s2c_home_buildings {
    std::vector<HomeLevel> building;
    FIELDS(building)
};

/// A talisman that a world-map team carries.
struct SlgTeamTalisman {
    int64_t id = 0;
    int tid = 0;
    FIELDS(id, tid)
};

/// A world-map team as the world reports it.
struct SlgTeamInfo {
    std::string name;
    std::vector<SlgTeamTalisman> tal_info;
    FIELDS(name, tal_info)
};

/// How many precious monsters or mines an area of the world holds.
struct rec_slg_spec_num {
    int area_id = 0;
    int num = 0;
    FIELDS(area_id, num)
};

/// The areas of the world that hold precious monsters and mines.
struct SlgSpecialInfo {
    std::vector<rec_slg_spec_num> spec_monster;
    std::vector<rec_slg_spec_num> spec_mine;
};

/// The world's current timed activity; `type` 0 for none.
struct SlgActData {
    int type = 0;
    int state = 0;
};

/// What the player's buildings and technologies add up to.
struct SlgParams {
    /// The capacity for each resource.
    std::map<int, int64_t> res_max;
    /// The highest gradation of attendant that may be reborn.
    int att_renew = 0;
    /// The highest refine level of equipment.
    int equip_limit = 0;
    FIELDS(res_max, att_renew, equip_limit)
};

namespace cmd {
inline constexpr Command<s2c_home_info> HomeInfo{31000};
/// The new amounts of the resources that have changed.
inline constexpr Command<s2c_home_resources> HomeResources{31002};
inline constexpr Command<s2c_home_buildings> HomeBuildings{31003};
inline constexpr Command<SlgParams> WorldParams{31025};
}  // namespace cmd
