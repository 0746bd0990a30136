#pragma once

#include <string>
#include <vector>

/// A home building.
struct BuildingData {
    std::string name;
    std::string icon2;
    int lv = 0;
    std::vector<int64_t> power_streng;
};
