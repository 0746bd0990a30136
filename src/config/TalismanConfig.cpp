#include "config/TalismanConfig.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/TalismanRules.h"
#include "engine/core/Error.h"
#include "engine/core/Saturating.h"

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
    // Each star's totals are built on the star below, so a template that lacked one would carry wrong totals above it:
    // every template has them all.
    std::map<int, TalismanExAttrRow*> byId;
    for (TalismanExAttrRow& row : rows) byId[row.id] = &row;
    std::set<int> templates;
    for (const TalismanExAttrRow& row : rows) templates.insert(row.id / 1000);
    for (const int tid : templates) {
        const TalismanExAttrRow* lower = nullptr;
        for (int star = TalismanRules::MinStarLv; star <= TalismanRules::MaxStartLv; ++star) {
            const auto found = byId.find(clampedTo<int>(int64_t(tid) * 1000 + star));
            if (found == byId.end()) fail("TalismanExAttrConfig: talisman %d has no row for star %d", tid, star);
            TalismanExAttrRow& row = *found->second;
            if (lower) {
                accumulate(row.ex_attr, lower->ex_attr);
                accumulate(row.ex_attr_percent, lower->ex_attr_percent);
            }
            lower = &row;
        }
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
