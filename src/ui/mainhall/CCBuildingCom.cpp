#include "ui/mainhall/CCBuildingCom.h"

#include "protocol/home.h"

GAME_MODULE(CCBuildingCom)

void CCBuildingCom::reqBuidingsInfo(Task done) {
    request(cmd::HomeInfo, {0}, [done] {
        notYetBuilt("CCBuildingCom: taking in the home city");
        done();
    });
}

bool CCBuildingCom::checkBuildingLv(Code /*buildingType*/, int64_t /*level*/) const {
    notYetBuilt("CCBuildingCom::checkBuildingLv");
    return false;
}

bool CCBuildingCom::checkTechLv(Code /*tech*/, int64_t /*level*/) const {
    notYetBuilt("CCBuildingCom::checkTechLv");
    return false;
}

bool CCBuildingCom::isResourceEnough(Code /*resource*/, int64_t /*amount*/) const {
    notYetBuilt("CCBuildingCom::isResourceEnough");
    return false;
}

void CCBuildingCom::jumpToBuilding(E_BUILDING /*building*/, std::optional<int> /*clickParam*/) {
    notYetBuiltOpener("CCBuildingCom::jumpToBuilding");
}

int CCBuildingCom::getFirstBuildingId(Code /*buildingType*/) const {
    notYetBuilt("CCBuildingCom::getFirstBuildingId");
    return 0;
}

BuildingData CCBuildingCom::getBuildingData(int /*buildingId*/) const {
    notYetBuilt("CCBuildingCom::getBuildingData");
    return {};
}

int64_t CCBuildingCom::getResourceNum(Code /*resource*/) const {
    notYetBuilt("CCBuildingCom::getResourceNum");
    return 0;
}
