#pragma once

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

namespace cmd {
inline constexpr Command<s2c_home_info> HomeInfo{31000};
/// The new amounts of the resources that have changed.
inline constexpr Command<s2c_home_resources> HomeResources{31002};
inline constexpr Command<s2c_home_buildings> HomeBuildings{31003};
}  // namespace cmd
