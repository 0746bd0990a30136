/*
 * Takes the two levels of a perk by their place in a parameter row and passes a player who reaches
 * either of them.
 */
#include "config/VipOrCave.h"

#include <vector>

#include "config/SystemParamConfig.h"

VipOrCave VipOrCave::ofParam(int parameter, size_t first) {
    const auto levels = systemParam<std::vector<int64_t>>(parameter);
    const auto at = [&](size_t index) { return index < levels.size() ? levels[index] : 0; };
    return {.caveLevel = at(first), .vip = at(first + 1)};
}

bool VipOrCave::metBy(int64_t playerVip, int64_t playerCaveLevel) const {
    return playerVip >= vip || playerCaveLevel >= caveLevel;
}
