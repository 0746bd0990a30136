/*
 * Derives a buff effect's skeleton path and its particle point; a side without two coordinates
 * gets a default point.
 */
#include "config/BuffEffectConfig.h"

std::string BuffEffectRow::skeletonPath() const {
    return "battle/skill/" + (repRes.empty() ? key : repRes) + "/skeleton";
}

Vec2 BuffEffectRow::particlePos(size_t sideIndex) const {
    if (sideIndex >= posPar.size() || posPar[sideIndex].size() < 2) return {};
    return {posPar[sideIndex][0], posPar[sideIndex][1]};
}
