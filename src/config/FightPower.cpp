/*
 * Weighs attributes by system parameters and adds an attack part and a defence part, rounding up
 * once at the end.
 */
#include "config/FightPower.h"

#include <cmath>

#include "config/SystemParamConfig.h"

namespace {

// These are the numbers of the parameters that hold the weights, not the weights themselves.
constexpr int kAttackWeight = 5;
constexpr int kDefenceWeight = 6;
constexpr int kHitPointWeight = 7;
constexpr int kDamageLevelWeight = 173;
constexpr int kResistLevelWeight = 174;

}  // namespace

int64_t calcFightPower(const FightAttrs& attributes) {
    using enum E_FIGHT_ATTR;
    const auto weighted = [&](E_FIGHT_ATTR attribute, int weight) {
        const auto entry = attributes.find(attribute);
        return entry == attributes.end() ? 0 : entry->second * systemParam<double>(weight) / 10000;
    };
    // An absent damage level leaves the factor at 1. If attack weighs 500 and the level 0.1, this
    // part is 550.
    const double attack = weighted(ATK, kAttackWeight) * (1 + weighted(DAM_LEVEL, kDamageLevelWeight));
    const double body = weighted(DEF, kDefenceWeight) + weighted(MDF, kDefenceWeight) + weighted(HP, kHitPointWeight);
    const double defence = body * (1 + weighted(RESIST_LEVEL, kResistLevelWeight));
    return Value(std::ceil(attack + defence)).asInt64();
}
