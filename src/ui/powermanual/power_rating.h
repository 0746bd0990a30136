#pragma once

#include <string_view>

#include "config/PowerManualConfig.h"

enum class E_POWER_MANUAL_GRADE { LOW = 1, NORMAL = 2, HINGH = 3 };

std::string_view POWER_MANUAL_GRADE_ICON(E_POWER_MANUAL_GRADE grade);

/// How a power category stands against what the cave's level expects of it.
struct PowerRating {
    const PowerManualRow* row = nullptr;
    int64_t value = 0;
    int64_t target = 0;
    /// Whether the function that raises it is open.
    bool open = true;

    /// Where nothing is expected, the target counts as met.
    double ratio() const { return target > 0 ? double(value) / double(target) : 1; }
    E_POWER_MANUAL_GRADE grade() const;
};

/// The player's present value in the category; 0 for an unknown one.
int64_t measurePower(E_POWER_MANUAL_TYPE type);
/// Every row of the manual, the weakest first and the closed ones last.
std::vector<PowerRating> ratePower();
void sortWeakestFirst(std::vector<PowerRating>& ratings);
