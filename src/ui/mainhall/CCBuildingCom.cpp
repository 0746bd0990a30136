#include "ui/mainhall/CCBuildingCom.h"

#include "Game.h"
#include "config/SlgBuildLvConfig.h"
#include "protocol/home.h"
#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(CCBuildingCom)

CCBuildingCom::CCBuildingCom() {
    registerNetHandler(cmd::HomeResources, [this](const s2c_home_resources& push) {
        for (const HomeResource& resource : push.resource) storeResource(resource);
        Game.dispatchCustomEvent(GlobalEvent::ON_RESOURCES_UPDATE);
    });
    registerNetHandler(cmd::HomeBuildings, [this](const s2c_home_buildings& push) { storeBuildings(push.building); });
}

void CCBuildingCom::reqBuidingsInfo(Task done) {
    request(cmd::HomeInfo, {0}, [this, done](const s2c_home_info& reply) {
        if (reply.code == 0) {
            clear();
            for (const HomeResource& resource : reply.resource) resources_[resource.id] = resource.num;
            storeBuildings(reply.building);
        }
        done();
    });
}

void CCBuildingCom::clear() {
    buildingLevels_.clear();
    resources_.clear();
    resetAnmResQueue();
}

void CCBuildingCom::storeBuildings(const std::vector<HomeLevel>& buildings) {
    for (const HomeLevel& building : buildings) buildingLevels_[building.id] = building.lv;
    Game.dispatchCustomEvent(GlobalEvent::ON_BUILDING_UPDATE);
}

void CCBuildingCom::storeResource(const HomeResource& resource) {
    const int64_t before = std::exchange(resources_[resource.id], resource.num);
    const auto place = size_t(resource.id) - 1;
    if (resource.num > before && place < anmResQueue_.size()) anmResQueue_[place] += resource.num - before;
    Game.dispatchCustomEvent(GlobalEvent::BUILDING_RESOURCE_CHANGE, resource);
}

int CCBuildingCom::levelOf(int buildingId) const {
    const auto building = buildingLevels_.find(buildingId);
    return building == buildingLevels_.end() ? 1 : building->second;
}

int CCBuildingCom::getFirstBuildingId(Code buildingType) const {
    const int first = buildingIdOf(buildingType);
    int best = first;
    for (int id = first; buildingTypeOf(id) == buildingType && buildingLevels_.contains(id); ++id) {
        if (levelOf(id) > levelOf(best)) best = id;
    }
    return best;
}

BuildingData CCBuildingCom::getBuildingData(int buildingId) const {
    const int level = levelOf(buildingId);
    const auto& row = SlgBuildLvConfig.get(SlgBuildLvRow::idOf(buildingTypeOf(buildingId), std::max(level, 1)));
    return {.name = row.name, .icon2 = row.iconPath(), .lv = level, .power_streng = row.power_streng};
}

bool CCBuildingCom::checkBuildingLv(Code buildingType, int64_t level) const {
    return levelOf(getFirstBuildingId(buildingType)) >= level;
}

std::vector<int64_t> CCBuildingCom::getPowerManualConfig() const {
    return getBuildingData(getFirstBuildingId(E_BUILDING_TYPE::DONGFU)).power_streng;
}

int64_t CCBuildingCom::getResourceNum(Code resource) const {
    const auto held = resources_.find(resource);
    return held == resources_.end() ? 0 : held->second;
}

int64_t CCBuildingCom::getResCapacity(Code resource) const {
    const std::map<int, int64_t>& capacities = Game.slgCom->getParams().res_max;
    const auto capacity = capacities.find(resource);
    return capacity == capacities.end() ? 0 : capacity->second;
}

bool CCBuildingCom::isBuildingResCollect() const {
    notYetBuilt("CCBuildingCom::isBuildingResCollect");
    return false;
}

bool CCBuildingCom::checkTechLv(Code /*tech*/, int64_t /*level*/) const {
    notYetBuilt("CCBuildingCom::checkTechLv");
    return false;
}

int CCBuildingCom::getTechTotalLv(int /*tree*/) const {
    notYetBuilt("CCBuildingCom::getTechTotalLv");
    return 0;
}

void CCBuildingCom::jumpToBuilding(E_BUILDING /*building*/, std::optional<int> /*clickParam*/) {
    notYetBuiltOpener("CCBuildingCom::jumpToBuilding");
}

void CCBuildingCom::openTechTreePanel(int /*tree*/, std::optional<int> /*tech*/, std::optional<int> /*level*/) {
    notYetBuiltOpener("CCBuildingCom::openTechTreePanel");
}

int64_t CCBuildingCom::getTotalProsperity() const {
    notYetBuilt("CCBuildingCom::getTotalProsperity");
    return 0;
}

int64_t CCBuildingCom::getCurProsperity() const {
    notYetBuilt("CCBuildingCom::getCurProsperity");
    return 0;
}

int64_t CCBuildingCom::getSoldierNum() const {
    notYetBuilt("CCBuildingCom::getSoldierNum");
    return 0;
}

int CCBuildingCom::soldierLv() const {
    notYetBuilt("CCBuildingCom::soldierLv");
    return 0;
}
