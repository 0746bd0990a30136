#pragma once

// Rules of the home city that the client shows and the server holds.

#include <cmath>
#include <optional>

#include "config/SystemParamConfig.h"
#include "engine/core/Saturating.h"
#include "types/AttrTriple.h"

namespace HomeRules {

/// The parameter that names the cave level below which a new role stays protected.
inline constexpr int kNewcomerCaveParam = 238;
/// The parameter that prices each point of fatigue a protection adds beyond the cap: {type, subtype, per point}.
inline constexpr int kOverCapPriceParam = 211;

/// The seconds that a raise or a study of `needTime` seconds takes at a speed factor (10000 / (bonus + 10000)):
/// rounded up to a whole second, past the noise of fractions (9284550 s at a bonus of 3600 take 6826875 s).
inline int64_t scaledSeconds(int64_t needTime, double factor) {
    return clampedTo<int64_t>(std::ceil(double(needTime) * factor - 1e-9));
}

/// Whether a raise or a study that ends at `completeTime` (seconds) may be finished now for nothing: what is left of it
/// fits into the free time of its kind. The menus offer their free finish by it, and the server takes a finish or a
/// speed-up without costs by it.
inline bool finishesFree(int64_t completeTime, int64_t now, int64_t freeTime) {
    return saturatingSub(saturatingSub(completeTime, now), freeTime) <= 0;
}

/// The cave level that ends a new role's protection.
inline int newcomerCaveLevel() {
    return systemParam<int>(kNewcomerCaveParam);
}

/// Whether a base whose cave stands at that level is still under the newcomer's protection.
inline bool inNewcomerProtection(int64_t caveLevel) {
    return caveLevel < newcomerCaveLevel();
}

/// What `over` points of fatigue beyond the cap cost; none when the price row is not a usable price.
inline std::optional<AttrTriple> overCapCost(int64_t over) {
    const auto price = systemParam<std::vector<int64_t>>(kOverCapPriceParam);
    if (price.size() < 3 || price[2] <= 0) return std::nullopt;
    return AttrTriple{E_ROLE_ATTR_TYPE(int(price[0])), int(price[1]), saturatingMul(over, price[2])};
}

}  // namespace HomeRules
