#include "config/TalismanConfig.h"

#include <algorithm>

namespace {

/// Adds each entry of the lower star onto the first entry of the same attribute; one that the star does not name again
/// is not carried.
void accumulate(TalismanAttrList& star, const TalismanAttrList& lower) {
    for (const TalismanAttr& attr : lower) {
        const auto same = std::ranges::find_if(
            star, [&](const TalismanAttr& each) { return each.type == attr.type && each.subtype == attr.subtype; });
        if (same != star.end()) same->num += attr.num;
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

std::map<int, TalismanSkillStar> mapSkillsToStars() {
    std::map<int, TalismanSkillStar> stars;
    for (const TalismanExAttrRow& row : TalismanExAttrConfig) stars[row.skill_id] = {row.id / 1000, row.id % 1000};
    return stars;
}

}  // namespace

void addUpTalismanStars(std::vector<TalismanExAttrRow>& rows) {
    // Rows come in id order, so a template's stars follow each other from the lowest.
    for (size_t i = 1; i < rows.size(); ++i) {
        const TalismanExAttrRow& lower = rows[i - 1];
        TalismanExAttrRow& row = rows[i];
        if (lower.id / 1000 != row.id / 1000 || lower.id % 1000 + 1 != row.id % 1000) continue;
        accumulate(row.ex_attr, lower.ex_attr);
        accumulate(row.ex_attr_percent, lower.ex_attr_percent);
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
const Derived<std::map<int, TalismanSkillStar>> TalismanSkillStarMap{mapSkillsToStars};
