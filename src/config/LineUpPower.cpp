/*
 * Adds up a line-up's attributes and turns them into one power figure. A LineUpParts has to be
 * filled first, partly with the soldier, talisman and halo helpers here; the totals are then read
 * from it without changing it. Percentages count in ten-thousandths, and an attribute missing from
 * a part adds 0.
 */
#include "config/LineUpPower.h"

#include <cmath>
#include <map>

#include "config/BaseAttendantConfig.h"
#include "config/BattleRestrainConfig.h"
#include "config/FightPower.h"
#include "config/SlgSoldierConfig.h"
#include "config/TalismanConfig.h"
#include "engine/core/Saturating.h"

namespace {

constexpr double kBasisPoints = 10000;
constexpr int kHaloCount = 3;

double valueOr0(const FightAttrs& attrs, E_FIGHT_ATTR attr) {
    const auto found = attrs.find(attr);
    return found == attrs.end() ? 0 : found->second;
}

}  // namespace

FightAttrs lineUpTotals(const LineUpParts& parts) {
    FightAttrs totals;
    for (const E_FIGHT_ATTR attr : kLineUpPowerAttrs) {
        const double flat = valueOr0(parts.own, attr) + valueOr0(parts.attendants, attr) +
                            valueOr0(parts.talismanFlat, attr) + valueOr0(parts.soldiers, attr);
        const double percent = valueOr0(parts.talismanPercent, attr) + valueOr0(parts.halo, attr);
        // Equipment joins after the percentages, so they do not raise it, but the soldier factor
        // scales it too. Flat 1000, percent 2500, equipment 50 and factor 0.5 give (1250 + 50) ×
        // 0.5 = 650.
        totals[attr] =
            std::ceil((flat * (1 + percent / kBasisPoints) + valueOr0(parts.equipment, attr)) * parts.soldierFactor);
    }
    totals[E_FIGHT_ATTR::DAM_LEVEL] = parts.damageLevel;
    totals[E_FIGHT_ATTR::RESIST_LEVEL] = parts.resistLevel;
    return totals;
}

int64_t lineUpPower(const LineUpParts& parts) {
    return calcFightPower(lineUpTotals(parts));
}

FightAttrs soldierAttrs(int soldierLevel, int64_t need) {
    FightAttrs flat;
    if (const SlgSoldierRow* level = SlgSoldierConfig.find(soldierLevel)) {
        for (const AttrTriple& triple : level->add_attr)
            flat[E_FIGHT_ATTR(triple.subtype)] = std::ceil(double(triple.num) * double(need) / kBasisPoints);
    }
    return flat;
}

void addTalismanAttrs(LineUpParts& parts, int tid, int star, int level, const TypeSoulList& souls) {
    const TalismanAttrSet attrs = TalismanRules::getAttrList(tid, star, level, souls);
    for (const TalismanAttrList* list : {&attrs.attr_list, &attrs.ex_attr_list, &attrs.soul_attr_list}) {
        for (const TalismanAttr& attr : *list) parts.talismanFlat[E_FIGHT_ATTR(attr.subtype)] += attr.num;
    }
    // Whole sums stay as they are, so only the fraction of the talisman just added is rounded.
    // Adding 10.2 and then 5.5 gives 11 and then 17, where rounding once at the end would give 16.
    for (auto& [attr, value] : parts.talismanFlat) value = std::ceil(value);
    for (const TalismanAttr& attr : TalismanRules::getExAttrPercentList(tid, star))
        parts.talismanPercent[E_FIGHT_ATTR(attr.subtype)] += attr.num;
}

int64_t lineUpUpperHand(double own, const std::vector<std::pair<int, int>>& talismanStars) {
    double percent = 0;
    const auto isUpperHand = [](const TalismanAttr& attr) {
        return attr.type == E_ROLE_ATTR_TYPE::FIGHT && attr.subtype == int(E_FIGHT_ATTR::UPPER_HAND);
    };
    for (const auto& [tid, star] : talismanStars) {
        // Talisman 12 at star 3 reads row 12003. The product is formed in 64 bits and clamped, so
        // a large id cannot overflow int.
        const TalismanExAttrRow* row = TalismanExAttrConfig.find(clampedTo<int>(int64_t(tid) * 1000 + star));
        if (!row) continue;
        for (const TalismanAttr& attr : row->ex_attr) own += isUpperHand(attr) ? attr.num : 0;
        for (const TalismanAttr& attr : row->ex_attr_percent) percent += isUpperHand(attr) ? attr.num : 0;
    }
    return clampedTo<int64_t>(std::ceil(own * (1 + percent / kBasisPoints)));
}

int lineUpHaloId(const std::vector<int>& tids) {
    std::map<int, int> races;
    for (const int tid : tids) {
        if (tid <= 0) continue;
        if (const BaseAttendantRow* row = BaseAttendantConfig.find(tid)) ++races[int(row->race)];
    }
    for (const auto& [race, count] : races) {
        // The map runs by ascending race, so of two races with enough attendants the lower number
        // wins. Races 1, 2, 2, 2 give 2 × 10 + 3 = 23.
        if (count >= kHaloCount) return race * 10 + count;
    }
    return 0;
}

FightAttrs haloPercent(const std::vector<int>& tids) {
    FightAttrs percent;
    if (const BattleRestrainRow* row = BattleRestrainConfig.find(lineUpHaloId(tids))) {
        for (const AttrTriple& triple : row->attr_percent) {
            if (triple.type == E_ROLE_ATTR_TYPE::FIGHT) percent[E_FIGHT_ATTR(triple.subtype)] += double(triple.num);
        }
    }
    return percent;
}
