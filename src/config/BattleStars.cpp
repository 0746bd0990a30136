/*
 * Turns the HP left and lost in a fight into a truncated share, and that share into one to three
 * stars by the percent thresholds of a system parameter.
 */
#include "config/BattleStars.h"

#include <cmath>
#include <vector>

#include "config/SystemParamConfig.h"
#include "engine/core/Saturating.h"

namespace {

/// {2 stars, 3 stars}: the shares of side a's HP left, in percent.
constexpr int kStarThresholds = 242;

}  // namespace

double hpShareLeft(int64_t leftHp, int64_t lostHp) {
    // Saturating, because a sum that wrapped below zero would count as no HP. With 2 left and 1
    // lost the share is 0.66.
    const int64_t total = saturatingAdd(lostHp, leftHp);
    return total > 0 ? std::floor(double(leftHp) / double(total) * 100) / 100 : 0;
}

double starThreshold(int stars) {
    const std::vector<double> thresholds = systemParam<std::vector<double>>(kStarThresholds);
    const size_t which = size_t(stars - 2);
    return stars >= 2 && which < thresholds.size() ? thresholds[which] : 0;
}

int starsOfShare(double share) {
    const std::vector<double> thresholds = systemParam<std::vector<double>>(kStarThresholds);
    const double percent = share * 100;
    // The higher threshold goes first, or the lower one would catch its shares; a list without
    // thresholds leaves 1 star.
    if (thresholds.size() >= 2 && percent >= thresholds[1]) return 3;
    if (!thresholds.empty() && percent >= thresholds[0]) return 2;
    return 1;
}

int battleStars(int64_t leftHp, int64_t lostHp) {
    return starsOfShare(hpShareLeft(leftHp, lostHp));
}
