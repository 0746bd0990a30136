/*
 * Answers equipment questions from the config tables, keeping no state between calls. Attribute
 * lists start from a piece's base, gain the refine share and are merged by addTo, which
 * decomposition uses too; powerOf turns such a list into one number. God pieces are found by step
 * and slot.
 */
#include "config/EquipmentRules.h"

#include "config/FightPower.h"
#include "config/ItemConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "engine/core/Saturating.h"
#include "types/DeployType.h"
#include "types/HallBuildingType.h"
#include "types/SystemFuncType.h"

namespace {

constexpr int kLevelsInSlot = 1000;
constexpr int64_t kWhole = 10000;
constexpr int kBagSlotSubtype = 2;
constexpr int kEquipLevelLimit = 2;

}  // namespace

std::optional<int> EquipmentRules::smithyLimit(int smithyLevel) {
    const SlgBuildLvRow* row = SlgBuildLvConfig.find(SlgBuildLvRow::idOf(E_BUILDING_TYPE::TIEJIANGPU, smithyLevel));
    if (!row) return std::nullopt;
    const auto limit =
        std::ranges::find(row->limit_param, kEquipLevelLimit, [](const AttrTriple& each) { return toInt(each.type); });
    // A smithy row without this limit gives 0 and not an absent value, so MaxLv does not take it
    // for the end of the table.
    return limit == row->limit_param.end() ? 0 : int(limit->num);
}

int EquipmentRules::MaxLv() {
    int highest = 1;
    // Stops at the first smithy level without a row and keeps the limit of the one before, so the
    // rows must run from 1 without a gap.
    for (int level = 1; smithyLimit(level); ++level) highest = *smithyLimit(level);
    return highest;
}

AttrList EquipmentRules::refineAttr(int tid, int level) {
    const EquipmentRow& row = EquipmentConfig.get(tid);
    AttrList added = row.base_attr;
    for (AttrTriple& attribute : added) {
        const int64_t scaled = saturatingMul(saturatingMul(attribute.num, int64_t{row.per_attr}), int64_t{level});
        // Adding 9999 before the division rounds up: a base of 150 with 300 per level at level 7
        // gives 315000 / 10000, so 32 and not 31.
        attribute.num = saturatingAdd(scaled, kWhole - 1) / kWhole;
    }
    return added;
}

AttrList EquipmentRules::totalAttr(int tid, int level) {
    AttrList total = EquipmentConfig.get(tid).base_attr;
    addTo(total, refineAttr(tid, level));
    return total;
}

AttrList EquipmentRules::bestGodSetAttr() {
    AttrList total;
    for (int slot = 1; slot <= kSlots; ++slot) addTo(total, totalAttr(getGodEquipTid(MaxStep, slot), MaxLv()));
    return total;
}

int64_t EquipmentRules::powerOf(const AttrList& attributes) {
    FightAttrs values;
    for (const AttrTriple& attribute : attributes) values[E_FIGHT_ATTR(attribute.subtype)] += double(attribute.num);
    return calcFightPower(values);
}

std::optional<AttrList> EquipmentRules::getRefineCost(int slot, int level) {
    // Slot 2 at level 14 reads row 2015. Without the range check, slot 1 at level 1500 would read
    // row 2501, which belongs to slot 2.
    const EquipmentLvRow* row =
        level >= 0 && level < kLevelsInSlot ? EquipmentLvConfig.find(slot * kLevelsInSlot + level + 1) : nullptr;
    return row ? std::optional(row->refine_cost) : std::nullopt;
}

AttrList EquipmentRules::decomposeAward(int tid, int level) {
    const EquipmentRow& row = EquipmentConfig.get(tid);
    // No level beyond the tables' last was paid for.
    const int paid = std::min(level, MaxLv());
    AttrList award = paid > 0 ? EquipmentLvConfig.get(row.pos * kLevelsInSlot + paid).refine_return : AttrList();
    addTo(award, row.decom_value);
    return award;
}

void EquipmentRules::addTo(AttrList& total, const AttrList& more) {
    for (const AttrTriple& thing : more) {
        const auto same = std::ranges::find_if(total, [&](const AttrTriple& each) { return each.is(thing); });
        if (same == total.end()) {
            total.push_back(thing);
        } else {
            same->num = saturatingAdd(same->num, thing.num);
        }
    }
}

int EquipmentRules::godStepOf(int tid) {
    const EquipmentRow* row = EquipmentConfig.find(tid);
    return row && row->color >= E_COLOR_TYPE::ORANGE ? row->step : 0;
}

int EquipmentRules::getGodEquipTid(int step, int slot) {
    for (const int tid : EquipmentConfig.getIds()) {
        // Step 0 must not match, since godStepOf gives 0 for ordinary pieces as well.
        if (step > 0 && godStepOf(tid) == step && EquipmentConfig.get(tid).pos == slot) return tid;
    }
    return 0;
}

int64_t EquipmentRules::calcGodUpgradeCost(int fromStep, int toStep, int slot) {
    const auto valueAt = [slot](int step) {
        return step == 0 ? 0 : EquipmentConfig.get(getGodEquipTid(step, slot)).god_value;
    };
    // The table's values count from nothing: with 100 at step 2 and 250 at step 4, the way between
    // costs 150. A target beyond MaxStep is priced as MaxStep.
    return valueAt(std::min(toStep, MaxStep)) - valueAt(fromStep);
}

std::optional<int> EquipmentRules::systemOfPosition(int position) {
    if (position <= 1 || position > kDeployPosNum) return std::nullopt;
    // Positions count from 1 and the list from 0, so position 2 reads entry 1.
    return E_DEPLOY_COND_KEY_LIST.at(size_t(position - 1));
}

std::vector<int> EquipmentRules::getToolBuyItemId() {
    std::vector<int> items;
    for (const int tid : ItemConfig.getIds()) {
        if (ItemConfig.get(tid).type == E_TOOL_TYPE::SPECIAL && ItemConfig.get(tid).subtype == kBagSlotSubtype)
            items.push_back(tid);
    }
    return items;
}

int EquipmentRules::slotsAddedBy(int item) {
    // The item must have an effect entry, as at(0) throws on an empty list.
    return int(ItemConfig.get(item).effect_param.at(0).num);
}
