/*
 * Works out the lookups that the home base needs from its rows: a building's limits grouped by
 * type, the buildings each cave level opens, and the tiers of the two tech trees. The grouping
 * runs on the rows at load, and the limit getters read what it filled.
 */
#include "config/GameSystemConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "engine/core/Error.h"

const AttrList& SlgBuildLvRow::limitsOf(E_BUILDING_LIMIT_TYPE type) const {
    // Static, because the caller gets a reference that must outlive the call.
    static const AttrList none;
    const auto group = limits.find(toInt(type));
    return group == limits.end() ? none : group->second;
}

int64_t SlgBuildLvRow::limitValue(E_BUILDING_LIMIT_TYPE type, std::optional<int> id) const {
    for (const AttrTriple& limit : limitsOf(type)) {
        if (!id || limit.subtype == *id) return limit.num;
    }
    return 0;
}

void groupBuildingLimits(std::vector<SlgBuildLvRow>& rows) {
    for (SlgBuildLvRow& row : rows) {
        // Must come before the check below, since `limitsOf` reads the groups filled here.
        for (const AttrTriple& limit : row.limit_param) row.limits[toInt(limit.type)].push_back(limit);
        // The equipment level cap is read from the forge's levels, so each must name one.
        if (row.id / 100 == toInt(E_BUILDING_TYPE::TIEJIANGPU) &&
            row.limitsOf(E_BUILDING_LIMIT_TYPE::EQUIPLV).empty()) {
            fail("SlgBuildLvConfig %d: a level of the forge without an equipment level limit", row.id);
        }
    }
}

namespace {

std::map<int, std::vector<int>> buildingsByCaveLevel() {
    std::map<int, std::vector<int>> opened;
    for (const SlgBuildOpenRow& building : SlgBuildOpenConfig) {
        const GameSystemRow* function = GameSystemConfig.find(building.func_id);
        if (!function || function->condition.empty()) continue;
        // Only the first condition is looked at; a cave level further down the list doesn't enter
        // the building here.
        const AttrTriple& first = function->condition.front();
        if (first.type == E_ROLE_ATTR_TYPE::BUILDING && first.subtype == toInt(E_BUILDING_TYPE::DONGFU)) {
            opened[int(first.num)].push_back(building.id);
        }
    }
    return opened;
}

std::array<std::vector<std::vector<TechNode>>, 2> nodesByTree() {
    std::array<std::vector<std::vector<TechNode>>, 2> trees;
    for (const SlgTechTreeRow& tier : SlgTechTreeConfig) {
        // Empty tiers are left out, so an index in the result is not a tier's id.
        if (!tier.tech_lv_id1.empty()) trees[0].push_back(tier.tech_lv_id1);
        if (!tier.tech_lv_id2.empty()) trees[1].push_back(tier.tech_lv_id2);
    }
    return trees;
}

}  // namespace

const Derived<std::map<int, std::vector<int>>> SlgBuildOpenLvOpenIdList{buildingsByCaveLevel};
const Derived<std::array<std::vector<std::vector<TechNode>>, 2>> SlgTechTreeTechTypeList{nodesByTree};
