#pragma once

#include <string>

/// A home building.
struct BuildingData {
    std::string name;
    std::string icon2;
    int lv = 0;
};
