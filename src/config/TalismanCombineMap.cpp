/*
 * Maps each talisman chip, through the item it composes, to a talisman and the number of chips
 * needed.
 */
#include "config/TalismanCombineMap.h"

#include "config/ItemConfig.h"

namespace {

std::map<int, TalismanCombine> mapTalismanChips() {
    std::map<int, TalismanCombine> chips;
    for (const ItemRow& chip : ItemConfig) {
        if (!chip.is(E_TOOL_ATTENDANT_SUBTYPE::TALISMAN_CHIP)) continue;
        // The talisman's id is the subtype of the first effect entry, or 0 without one.
        const AttrList& yield = ItemConfig.at(chip.chip_compose.target.subtype).effect_param;
        chips[chip.tid] = {yield.empty() ? 0 : yield.front().subtype, chip.chip_compose.need};
    }
    return chips;
}

}  // namespace

const Derived<std::map<int, TalismanCombine>> TalismanCombineMap{mapTalismanChips};
