#include "config/TalismanConfig.h"

#include <algorithm>

namespace {

/// Adds `more` to the entries of the same attribute, and appends the rest.
void accumulate(TalismanAttrList& total, const TalismanAttrList& more) {
    for (const TalismanAttr& attr : more) {
        const auto same = std::ranges::find_if(
            total, [&](const TalismanAttr& each) { return each.type == attr.type && each.subtype == attr.subtype; });
        if (same == total.end()) {
            total.push_back(attr);
        } else {
            same->num += attr.num;
        }
    }
}

std::map<int, std::vector<SoulMasterLevel>> groupSoulMasters() {
    std::map<int, std::vector<SoulMasterLevel>> groups;
    for (const TalismanSoulMasterRow& row : TalismanSoulMasterConfig) {
        groups[row.id / 1000 * 10 + row.id / 100 % 10].push_back({row.min_level, row.id});
    }
    for (auto& [group, levels] : groups) std::ranges::stable_sort(levels, {}, &SoulMasterLevel::lv);
    return groups;
}

}  // namespace

void addUpTalismanStars(std::vector<TalismanExAttrRow>& rows) {
    // Rows come in id order, so a template's stars follow each other from the lowest.
    for (size_t i = 1; i < rows.size(); ++i) {
        const TalismanExAttrRow& lower = rows[i - 1];
        TalismanExAttrRow& row = rows[i];
        if (lower.id / 1000 != row.id / 1000 || lower.id % 1000 + 1 != row.id % 1000) continue;
        TalismanAttrList flat = lower.ex_attr, percent = lower.ex_attr_percent;
        accumulate(flat, row.ex_attr);
        accumulate(percent, row.ex_attr_percent);
        row.ex_attr = std::move(flat);
        row.ex_attr_percent = std::move(percent);
    }
}

void sortTalismanStarCosts(std::vector<TalismanStarRow>& rows) {
    for (TalismanStarRow& row : rows) {
        std::ranges::stable_sort(row.star_cost, std::greater(), [](const TalismanStarMaterial& material) {
            return std::pair(material.kind, material.star);
        });
    }
}

const Derived<std::map<int, std::vector<SoulMasterLevel>>> TalismanSoulMasterGroups{groupSoulMasters};
