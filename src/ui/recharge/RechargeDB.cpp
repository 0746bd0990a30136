/*
 * Keeps the reported state in plain lists that are searched linearly, and hands out copies, so
 * that a key without an entry yields a default record carrying that key.
 */
#include "ui/recharge/RechargeDB.h"

#include <algorithm>

RechargeDB::RechargeDB() {
    resetTiers();
}

ProductState RechargeDB::getDataByType(int type) const {
    const auto held = std::ranges::find(products_, type, &ProductState::type);
    return held != products_.end() ? *held : ProductState{.type = type};
}

bool RechargeDB::isRecharged(int productId) const {
    return std::ranges::find(recharged_, productId) != recharged_.end();
}

FirstRechargeTier RechargeDB::getTier(int tier) const {
    const auto kept = std::ranges::find(tiers_, tier, &FirstRechargeTier::id);
    return kept != tiers_.end() ? *kept : FirstRechargeTier{.id = tier};
}

void RechargeDB::setTiers(const std::vector<FirstRechargeTier>& tiers) {
    for (const FirstRechargeTier& tier : tiers) {
        const auto kept = std::ranges::find(tiers_, tier.id, &FirstRechargeTier::id);
        // The cast to void gives both branches one type, as push_back returns nothing.
        kept != tiers_.end() ? void(*kept = tier) : tiers_.push_back(tier);
    }
}

void RechargeDB::resetTiers() {
    tiers_ = {{.id = 1}, {.id = 2}};
}
