// The levels of the home city's buildings and technologies, and its resources. Neither can be raised by request yet.
#include "protocol/home.h"
#include "protocol/slg.h"

#include "config/EquipmentRules.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/home.h"
#include "server/features/player.h"

namespace server {
namespace {

using enum E_BUILDING_SOURCE;

constexpr int64_t kCapacityPerLevel = 25'000;
constexpr int kMidGameCaveLevel = 8;
constexpr int64_t kProductionBonusPerLevel = 200;
constexpr int64_t kGatheringBonusPerLevel = 300;
constexpr int64_t kMarchBonusPerLevel = 250;
constexpr int64_t kBuildBonusPerLevel = 150;
constexpr int64_t kLoadingBonusPerLevel = 500;
constexpr int64_t kFreeSecondsPerLevel = 30;
constexpr int64_t kHighestSoldierLevel = 10;
constexpr int64_t kSoldiersPerLevel = 1'000;
constexpr int64_t kExperiencePerLevel = 12;

struct Home {
    std::map<int, int> levelByType = {{toInt(E_BUILDING_TYPE::DONGFU), 1}};
    std::map<int, int64_t> resources;
    FIELDS(levelByType, resources)
};

/// Technology levels by kind; a technology never studied is at level 0.
struct Technologies {
    std::map<int, int> levelByKind;
    FIELDS(levelByKind)
};

int64_t techLevelOf(Player& player, const AttrTriple& tech) {
    const auto& levels = player.state<Technologies>().levelByKind;
    const auto level = levels.find(tech.subtype);
    return level == levels.end() ? 0 : level->second;
}

void changeTechLevels(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    for (const AttrTriple& change : changes) {
        player.state<Technologies>().levelByKind[change.subtype] =
            int(std::max<int64_t>(techLevelOf(player, change) + change.num, 0));
    }
}

int64_t levelOf(Player& player, const AttrTriple& building) {
    const auto& levels = player.state<Home>().levelByType;
    return levels.contains(building.subtype) ? levels.at(building.subtype) : 1;
}

std::vector<HomeLevel> buildingsOf(Player& player) {
    std::vector<HomeLevel> buildings;
    for (const auto& [type, level] : player.state<Home>().levelByType) buildings.push_back({buildingIdOf(type), level});
    return buildings;
}

s2c_slg_params paramsOf(Player& player) {
    const int64_t cave = levelOf(player, E_BUILDING_TYPE::DONGFU);
    s2c_slg_params params;
    for (const auto resource : {SPRING, LEAF, GRASS, CRYSTAL}) {
        params.res_max.push_back({toInt(resource), kCapacityPerLevel * cave});
        params.res_per_hour.push_back({toInt(resource), kProductionBonusPerLevel * cave});
    }
    params.collect_speed.push_back({0, kGatheringBonusPerLevel * levelOf(player, E_BUILDING_TYPE::CANGKU)});
    params.expedition_speed = kMarchBonusPerLevel * (cave - 1);
    params.build_speed = kBuildBonusPerLevel * (cave - 1);
    params.loading = kLoadingBonusPerLevel * cave;
    params.build_free = kFreeSecondsPerLevel * cave;
    params.tech_free = kFreeSecondsPerLevel * cave;
    params.soldier_lv = int(std::min<int64_t>(cave, kHighestSoldierLevel));
    params.soldier_max = kSoldiersPerLevel * cave;
    params.exp_min = kExperiencePerLevel * levelOf(player, E_BUILDING_TYPE::JULINGTAI);
    params.equip_limit = EquipmentRules::smithyLimit(int(levelOf(player, E_BUILDING_TYPE::TIEJIANGPU))).value_or(0);
    params.att_renew = rebirthGradationOf(player);
    return params;
}

void changeLevels(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    for (const AttrTriple& change : changes) {
        const auto level = int(levelOf(player, change) + change.num);
        player.state<Home>().levelByType[change.subtype] = level;
    }
    player.push(cmd::WorldParams, paramsOf(player));
    player.push(cmd::HomeBuildings, {buildingsOf(player)});
}

int64_t amountOf(Player& player, const AttrTriple& resource) {
    return player.state<Home>().resources[resource.subtype];
}

void changeResources(Player& player, const AttrList& changes, E_SOURCE /*source*/) {
    s2c_home_resources push;
    for (const AttrTriple& change : changes) {
        push.resource.push_back({change.subtype, player.state<Home>().resources[change.subtype] += change.num});
    }
    player.push(cmd::HomeResources, push);
}

void seed(Player& player) {
    if (player.profile() == Profile::New || player.profile() == Profile::Novice) {
        return player.grant({{SPRING, 3'000}, {LEAF, 3'000}});
    }
    player.grant({{E_BUILDING_TYPE::DONGFU, kMidGameCaveLevel - 1},
                  {SPRING, 128'400},
                  {LEAF, 176'200},
                  {GRASS, 84'600},
                  {CRYSTAL, 42'800}});
}

}  // namespace

s2c_slg_params worldParamsOf(Player& player) {
    return paramsOf(player);
}

FEATURE(Home) {
    keeps(E_ROLE_ATTR_TYPE::BUILDING, {.holds = levelOf, .change = changeLevels});
    keeps(E_ROLE_ATTR_TYPE::RESOURCE, {.holds = amountOf, .change = changeResources});
    keeps(E_ROLE_ATTR_TYPE::SLG_TECH, {.holds = techLevelOf, .change = changeTechLevels});
    onSeed(seed);
    onEvent<CardQuery>(
        [](Player& p, const CardQuery& query) { query.card.castle_lv = int(levelOf(p, E_BUILDING_TYPE::DONGFU)); });

    on(cmd::WorldParams, paramsOf);
    on(cmd::HomeInfo, [](Player& p) {
        s2c_home_info info{.building = buildingsOf(p)};
        for (const auto& [id, amount] : p.state<Home>().resources) info.resource.push_back({id, amount});
        return info;
    });
}

}  // namespace server
